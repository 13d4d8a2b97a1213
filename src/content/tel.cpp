// Phone numbers and text messages: "tel:+442079460000" (RFC 3966),
// "SMSTO:+442079460000:text" and "sms:+442079460000?body=text" (RFC 5724).
#include "content/rules.h"

namespace liveqr {

std::string TelPayload(const std::string& number) {
  return "tel:" + content::PhoneDigits({"tel", "Number"}, number);
}

std::string SmsPayload(const TextMessage& message) {
  constexpr const char* kKind = "SMS";
  // An enum can hold a value outside its names after a cast. Refusing it here lets the code below
  // treat whatever is not Smsto as Uri.
  if (message.Form != SmsForm::Smsto && message.Form != SmsForm::Uri)
    content::Refuse({kKind, "Form"}, "not Smsto or Uri", "");
  const std::string number = content::PhoneDigits({kKind, "Number"}, message.Number);
  content::CheckText({kKind, "Message"}, message.Message, true);
  // The message follows as it is, unlike in the URI below, where "Hi & bye" has to become
  // "Hi%20%26%20bye".
  if (message.Form == SmsForm::Smsto) return "SMSTO:" + number + ":" + message.Message;
  std::string text = "sms:" + number;
  if (!message.Message.empty()) text += "?body=" + content::PercentEncoded(message.Message);
  return text;
}

}  // namespace liveqr
