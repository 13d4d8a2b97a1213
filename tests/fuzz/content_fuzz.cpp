// The content builders and the GS1 element parser given random fields: each
// returns valid UTF-8 or refuses with a ContentError naming a field, never
// anything else; parsed elements give back the text they came from.
#include <liveqr/content.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

using namespace liveqr;

namespace {

// The ASCII group separator, which ends a GS1 value of variable length when another element
// follows.
constexpr char kGS = '\x1D';

// Steps from lead byte to lead byte and checks that the bytes between are continuations. For C3 A9
// the lead gives length 2, and A9 masked with C0 is 80, so the pair passes.
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The tests run from the top, so the first match decides. Bytes 80 to BF are continuations and
    // cannot lead; C0 and C1 could only begin overlong forms. Both groups get length 0.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    // Length 0 has to be refused here, as the loop would otherwise never advance. The size test
    // keeps the inner loop within the text when a sequence is cut off.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The text of elements as a bracketed or a separated element string.
std::string Joined(const std::vector<Gs1Element>& elements, bool bracketed) {
  // An element with Ai "10" and Value "AB" gives "(10)AB" or "10AB". No separators are put back,
  // so the caller strips them from its side of the comparison.
  std::string text;
  for (const Gs1Element& e : elements)
    text += bracketed ? "(" + e.Ai + ")" + e.Value : e.Ai + e.Value;
  return text;
}

std::string WithoutSeparators(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != kGS) out += c;
  return out;
}

// Fills one content type from the input and returns its payload. The order and limits of the reads
// decide what a saved input means, so changing them changes what old inputs test. Texts may hold
// any byte but FF, hence also broken UTF-8, and are empty once the input runs out.
std::string Build(fuzz::TFuzzInput& in) {
  switch (in.InRange(0, 9)) {
    case 0: {
      WifiNetwork n;
      n.Security = static_cast<WifiSecurity>(in.InRange(0, 3));
      n.Hidden = in.Bool();
      n.Ssid = in.Text(64);
      n.Password = in.Text(80);
      return WifiPayload(n);
    }
    // Two of the ten values lead here, so contacts, which have the most optional fields, come up
    // more often.
    case 1:
    case 2: {
      Contact c;
      c.FamilyName = in.Text(40);
      c.GivenName = in.Text(40);
      c.FormattedName = in.Text(40);
      c.Note = in.Text(200);
      c.Birthday = in.Text(12);
      if (in.Bool()) c.Phones.push_back({in.Text(20), {in.Text(8)}});
      if (in.Bool()) c.Emails.push_back(in.Text(40));
      if (in.Bool()) c.Urls.push_back(in.Text(40));
      // Dividing by 1e7 reaches about 214.7 either way, so coordinates beyond 90 and 180 degrees
      // occur as well as valid ones.
      if (in.Bool()) c.Location = GeoPoint{in.I32() / 1e7, in.I32() / 1e7, {}, {}};
      return in.Bool() ? MeCardPayload(c)
                       : VCardPayload(c, static_cast<VCardVersion>(in.InRange(0, 2)));
    }
    case 3: {
      Email e;
      e.To.push_back(in.Text(40));
      e.Subject = in.Text(80);
      e.Body = in.Text(200);
      return MailtoPayload(e);
    }
    case 4:
      return TelPayload(in.Text(30));
    case 5:
      return SmsPayload({in.Text(30), in.Text(200), static_cast<SmsForm>(in.InRange(0, 2))});
    // Reads inside braces run from left to right, which keeps the meaning of an input the same
    // with every compiler.
    case 6: {
      Event e;
      e.Summary = in.Text(80);
      e.Start = in.Text(24);
      e.End = in.Text(24);
      e.TimeZone = in.Text(30);
      e.Stamp = in.Text(24);
      e.Description = in.Text(200);
      return EventPayload(e);
    }
    case 7: {
      CreditTransfer t;
      t.Version = in.InRange(0, 3);
      t.Bic = in.Text(12);
      t.Name = in.Text(80);
      t.Iban = in.Text(40);
      t.Amount = in.Text(16);
      t.Reference = in.Text(30);
      t.Text = in.Text(150);
      return SepaPayload(t);
    }
    case 8: {
      Gs1DigitalLink link;
      if (in.Bool()) link.Domain = in.Text(40);
      link.Gtin = in.Text(16);
      link.Lot = in.Text(24);
      link.Attributes.push_back({in.Text(5), in.Text(20)});
      return Gs1DigitalLinkPayload(link);
    }
    default:
      return GeoPayload({in.I32() / 1e6, in.I32() / 1e6, {}, {}});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  // The low bit of the first byte chooses between the element parser and the builders.
  if (in.Bool()) {
    const std::string text = in.Rest();
    try {
      const std::vector<Gs1Element> elements = ParseGs1Elements(text);
      // An empty text must therefore be refused, not parsed into an empty list.
      LIVEQR_FUZZ_CHECK(!elements.empty());
      // Bracketed text must come back byte for byte; the other form only after its separators are
      // removed.
      if (text[0] == '(')
        LIVEQR_FUZZ_CHECK(Joined(elements, true) == text);
      else
        LIVEQR_FUZZ_CHECK(Joined(elements, false) == WithoutSeparators(text));
    } catch (const ContentError& error) {
      LIVEQR_FUZZ_CHECK(!error.Field().empty());
      // The position may lie just past the text, for errors found at its end.
      LIVEQR_FUZZ_CHECK(error.Index() >= 0 &&
                        static_cast<std::size_t>(error.Index()) <= text.size() + 1);
    }
    return 0;
  }
  // Only ContentError is caught, so any other exception ends the run as a failure. A failed check
  // aborts instead of throwing and cannot be swallowed here.
  try {
    const std::string payload = Build(in);
    LIVEQR_FUZZ_CHECK(!payload.empty() && IsUtf8(payload));
  } catch (const ContentError& error) {
    LIVEQR_FUZZ_CHECK(error.Code() == ErrorCode::InvalidContent && !error.Field().empty());
    LIVEQR_FUZZ_CHECK(std::string(error.what()).find(error.Field()) != std::string::npos);
  }
  return 0;
}
