// The clipboard and save actions as an author runs them: the real plug-in
// file in the host simulator, every picture it writes read back with zbar,
// the metafiles after LibreOffice has rendered them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "platform/os/clipboard.h"
#include "platform/os/test_hooks.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/office_render.h"
#include "support/oracles.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr::host {
namespace {

using test::DecodeQR;
using test::FileExists;
using test::ReadFileBytes;
using test::ReadImage;
using test::TGreyImage;

// Run reads this variable after whichever action it sends, so the text it hands back describes
// actions on Rect1 only.
constexpr char kStatus[] = "[Rect1.LiveQRLastError]";
const std::string kText = "https://www.liveqr.example/saved?id=11";

// A red of grey level 76 under the reader's weights.
constexpr std::uint8_t kRedGrey = 76;

// Turns the simulator's three-byte pixels into the grey image DecodeQR takes. The weights put blue
// first, green second and red last, and add up to 1000, so white stays 255. The 500 rounds to
// nearest: pure red gives (299 * 255 + 500) / 1000 = 76, which is kRedGrey.
TGreyImage Grey(const TPixelBuffer& pixels) {
  TGreyImage grey;
  grey.Width = pixels.Width;
  grey.Height = pixels.Height;
  for (std::int32_t y = 0; y < pixels.Height; ++y) {
    for (std::int32_t x = 0; x < pixels.Width; ++x) {
      const std::uint8_t* p = pixels.Row(y) + static_cast<std::size_t>(x) * 3;
      grey.Pixels.push_back(
          static_cast<std::uint8_t>((114 * p[0] + 587 * p[1] + 299 * p[2] + 500) / 1000));
    }
  }
  return grey;
}

// Gives the tests a running host with one 200 x 150 control on Rect1 that already holds kText, an
// empty clipboard, and a count of graphics objects to measure leaks against.
class ExportActions : public test::TTempDirTest {
 protected:
  void SetUp() override {
    host_ = std::make_unique<HostSimulator>(DefaultPlugInPath());
    host_->Start();
    host_->AddRectangle("Rect1", 200, 150);
    Run("LiveQRCreate", {"Rect1", ""});
    Run("LiveQRValue", {"Rect1", kText});
    // The clipboard outlives every test of the program: each starts empty.
    OpenClipboard(host_->PageWindow());
    // Emptying works only between open and close. It also drops a picture left by an earlier test,
    // which has to happen before the objects are counted below.
    EmptyClipboard();
    CloseClipboard();
    // Counted last, with the control built and the clipboard empty. A test that ends with nothing
    // copied expects this number again; one that leaves a picture on the clipboard expects one
    // more.
    objects_ = GraphicsObjectCount();
  }
  void TearDown() override {
    // Left to the member's own destructor, the host would outlive the base fixture's teardown;
    // resetting it here ends it first.
    host_.reset();
    test::TTempDirTest::TearDown();
  }
  // Sends the action, lets the host idle, then reads the status variable. RunAction's own result
  // is dropped, so the status text is what tests judge by. The variable is not cleared beforehand:
  // an action that reports nothing can show the previous status, which is why the empty-name test
  // counts variable writes instead.
  std::string Run(const std::string& action, const std::vector<std::string>& params) {
    host_->RunAction(action, params);
    host_->Idle();
    return host_->Variable(kStatus).value_or("(unset)");
  }
  // Width and height stay text, as an author would type them, so that tests can pass empty,
  // malformed and hexadecimal sizes.
  std::string Save(const std::string& action, const std::string& file, const std::string& width,
                   const std::string& height) {
    return Run(action, {"Rect1", file, width, height});
  }

  std::unique_ptr<HostSimulator> host_;
  std::size_t objects_ = 0;
};

TEST_F(ExportActions, EachSavedFileReadsAsTheControlsText) {
  const std::vector<std::pair<const char*, const char*>> saves = {{"LiveQRSaveBMP", "symbol.bmp"},
                                                                  {"LiveQRSaveJPG", "symbol.jpg"},
                                                                  {"LiveQRSaveEMF", "symbol.emf"},
                                                                  {"LiveQRSaveWMF", "symbol.wmf"}};
  for (const auto& [action, file] : saves) {
    EXPECT_EQ(Save(action, Path(file), "231", "231"), "000 Ok") << action;
  }
  for (const char* raster : {"symbol.bmp", "symbol.jpg"}) {
    const TGreyImage image = ReadImage(Path(raster));
    EXPECT_EQ(image.Width, 231) << raster;
    EXPECT_EQ(image.Height, 231) << raster;
    EXPECT_EQ(DecodeQR(image, 40), std::vector<std::string>{kText}) << raster;
  }
  // Placed after the bitmap and JPEG checks so that those run even where no office renderer is
  // installed; only the metafiles depend on it.
  LIVEQR_SKIP_WITHOUT(test::TOracle::Office);
  for (const std::string& png :
       test::RenderWithOffice(FDir, {Path("symbol.emf"), Path("symbol.wmf")})) {
    EXPECT_EQ(DecodeQR(ReadImage(png), 40), std::vector<std::string>{kText}) << png;
  }
  // Nothing was copied here, so the count must be back at the fixture's own: a save may not leave
  // a bitmap, metafile or other graphics object behind.
  EXPECT_EQ(GraphicsObjectCount(), objects_);
}

// The action decides the file's kind, not the name's extension; the two
// metafile actions choose by ".emf" alone.
TEST_F(ExportActions, EachActionWritesItsOwnKindWhateverTheName) {
  struct Row {
    const char* action;
    const char* file;
    std::vector<std::uint8_t> magic;
  };
  const std::vector<std::uint8_t> bmp = {'B', 'M'}, jpeg = {0xFF, 0xD8, 0xFF}, emf = {1, 0, 0, 0},
                                  wmf = {0xD7, 0xCD, 0xC6, 0x9A};
  // The rows cover both directions. "emf-as.EMF" still yields an EMF, so the extension is compared
  // without regard to case, while ".png" falls to WMF like any other ending that is not ".emf".
  // The JPEG action does the same for a name with no extension at all.
  const Row rows[] = {
      {"LiveQRSaveBMP", "bmp-as.png", bmp},  {"LiveQRSaveBMP", "bmp-as.jpg", bmp},
      {"LiveQRSaveJPG", "jpg-as.bmp", jpeg}, {"LiveQRSaveJPG", "jpg-without-extension", jpeg},
      {"LiveQRSaveEMF", "emf-as.wmf", wmf},  {"LiveQRSaveEMF", "emf-as.EMF", emf},
      {"LiveQRSaveEMF", "emf-as.png", wmf},  {"LiveQRSaveWMF", "wmf-as.emf", emf},
      {"LiveQRSaveWMF", "wmf-as.wmf", wmf},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Save(row.action, Path(row.file), "64", "64"), "000 Ok") << row.file;
    const test::TBytes bytes = ReadFileBytes(Path(row.file));
    // The three-iterator std::equal below reads as many file bytes as the signature has, so a
    // shorter file must stop the test here.
    ASSERT_GE(bytes.size(), row.magic.size()) << row.file;
    EXPECT_TRUE(std::equal(row.magic.begin(), row.magic.end(), bytes.begin())) << row.file;
  }
  // The same name gives the same file from either metafile action.
  Save("LiveQRSaveEMF", Path("a.emf"), "64", "64");
  Save("LiveQRSaveWMF", Path("b.emf"), "64", "64");
  // Compares whole files, not just signatures, so the output may not depend on which action wrote
  // it or on the file's name.
  EXPECT_EQ(ReadFileBytes(Path("a.emf")), ReadFileBytes(Path("b.emf")));
}

TEST_F(ExportActions, EmptySizesAre128AndAnEmptyNameDoesNothing) {
  EXPECT_EQ(Save("LiveQRSaveBMP", Path("default.bmp"), "", ""), "000 Ok");
  const TGreyImage image = ReadImage(Path("default.bmp"));
  EXPECT_EQ(image.Width, 128);
  EXPECT_EQ(image.Height, 128);
  // Each dimension falls back by itself: width 200 with an empty height gives 200 x 128.
  EXPECT_EQ(Save("LiveQRSaveJPG", Path("wide.jpg"), "200", ""), "000 Ok");
  EXPECT_EQ(ReadImage(Path("wide.jpg")).Height, 128);

  for (const char* action : {"LiveQRSaveBMP", "LiveQRSaveJPG", "LiveQRSaveEMF", "LiveQRSaveWMF"}) {
    const std::size_t writes = host_->VariableWrites().size();
    // The malformed width is deliberate. With no file name the action must stop before it looks at
    // the sizes, otherwise "abc" would produce an error status and the number of writes would
    // grow.
    Save(action, "", "abc", "");
    EXPECT_EQ(host_->VariableWrites().size(), writes) << action << " reported something";
  }
  // The two files are default.bmp and wide.jpg from above; the nameless saves added none.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

// A JPEG is painted into all but its last column and row, which stay white
// under any background; the export component takes the control's colour
// although it is never shown.
TEST_F(ExportActions, TheJpegOfARedSymbolKeepsAWhiteLastColumnAndRow) {
  // The colour is written as three decimal digits per channel, red first: 255 000 000 is pure red,
  // grey level 76.
  ASSERT_EQ(Run("LiveQRBGColor", {"Rect1", "255000000"}), "000 Ok");
  ASSERT_EQ(Save("LiveQRSaveJPG", Path("red.jpg"), "300", "200"), "000 Ok");
  const TGreyImage image = ReadImage(Path("red.jpg"));
  ASSERT_EQ(image.Width, 300);
  ASSERT_EQ(image.Height, 200);
  // Column 299 and row 199 are the last of a 300 x 200 picture. The limit is 245 rather than 255
  // because JPEG is lossy and the neighbouring red may bleed slightly into the white; the
  // tolerance of 6 on the red below has the same reason.
  for (std::int32_t y = 0; y < 200; y += 7) EXPECT_GE(image.At(299, y), 245) << "row " << y;
  for (std::int32_t x = 0; x < 300; x += 7) EXPECT_GE(image.At(x, 199), 245) << "column " << x;
  // The background right of the square symbol, away from the white edge.
  for (const std::int32_t x : {210, 250, 290}) {
    EXPECT_NEAR(image.At(x, 100), kRedGrey, 6) << "column " << x;
  }
  ASSERT_EQ(Save("LiveQRSaveBMP", Path("red.bmp"), "300", "200"), "000 Ok");
  TGreyImage bitmap = ReadImage(Path("red.bmp"));
  EXPECT_EQ(bitmap.At(299, 199), kRedGrey) << "a bitmap is painted edge to edge";
  // As a reader sees red on white paper: light.
  for (std::uint8_t& level : bitmap.Pixels) level = level >= kRedGrey / 2 ? 255 : 0;
  EXPECT_EQ(DecodeQR(bitmap, 40), std::vector<std::string>{kText});
}

TEST_F(ExportActions, BadInputGetsAClearStatusAndWritesNothing) {
  // Shares its file name with the path in the missing folder below. Should an action drop the
  // folder and write to the bare name here, the author's text would be overwritten and the last
  // check would notice.
  const std::string elsewhere = Path("kept.bmp");
  test::WriteFileText(elsewhere, "an author's own file");
  const std::string missing = (FDir.Path() / "no-such-folder" / "kept.bmp").string();
  struct Row {
    const char* action;
    std::string file, width, height, status;
  };
  // The rows also fix the order of the checks. "abc" with "xyz" reports the width, so that is
  // parsed first. "0" with an empty height reports 0 x 128, so the default is filled in before the
  // range check. "$7FFFFFFF" is accepted as hexadecimal and refused only for its size, 2147483647
  // x 2.
  const Row rows[] = {
      {"LiveQRSaveBMP", Path("a.bmp"), "abc", "", "'abc' is not a valid integer value"},
      {"LiveQRSaveJPG", Path("a.jpg"), "abc", "xyz", "'abc' is not a valid integer value"},
      {"LiveQRSaveEMF", Path("a.emf"), "100", "1.5", "'1.5' is not a valid integer value"},
      {"LiveQRSaveWMF", Path("a.wmf"), " 12 ", "", "' 12 ' is not a valid integer value"},
      {"LiveQRSaveBMP", missing, "64", "64",
       "Cannot create file \"" + missing + "\". No such file or directory"},
      {"LiveQRSaveWMF", missing, "64", "64",
       "Cannot create file \"" + missing + "\". No such file or directory"},
      {"LiveQRSaveBMP", Path("a.bmp"), "0", "0", "Invalid image size 0 x 0"},
      {"LiveQRSaveJPG", Path("a.jpg"), "0", "", "Invalid image size 0 x 128"},
      {"LiveQRSaveEMF", Path("a.emf"), "40000", "40000", "Invalid image size 40000 x 40000"},
      {"LiveQRSaveWMF", Path("a.wmf"), "-5", "", "Invalid image size -5 x 128"},
      {"LiveQRSaveBMP", Path("a.bmp"), "$7FFFFFFF", "2", "Invalid image size 2147483647 x 2"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Save(row.action, row.file, row.width, row.height), row.status)
        << row.action << " " << row.width << " x " << row.height;
    EXPECT_FALSE(FileExists(row.file)) << row.file;
  }
  EXPECT_EQ(test::ReadFileText(elsewhere), "an author's own file");
  EXPECT_EQ(GraphicsObjectCount(), objects_);
}

TEST_F(ExportActions, TheClipboardBitmapIsTheControlAsShown) {
  ASSERT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
  const ClipboardPicture picture = host_->ReadClipboard();
  ASSERT_EQ(picture.kind, ClipboardPicture::Bitmap);
  EXPECT_EQ(picture.width, 200);
  EXPECT_EQ(picture.height, 150);
  EXPECT_EQ(DecodeQR(Grey(picture.pixels), 40), std::vector<std::string>{kText});
  host_->SaveClipboard(Path("clip.bmp"));
  EXPECT_EQ(DecodeQR(ReadImage(Path("clip.bmp")), 40), std::vector<std::string>{kText});
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1) << "the clipboard's one bitmap";

  // A resized control copies at its new size.
  host_->ResizeRectangle("Rect1", 120, 90);
  ASSERT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
  EXPECT_EQ(host_->ReadClipboard().width, 120);
  // The second copy replaces the first, so the count stays at one above the baseline instead of
  // rising to two.
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1) << "the old bitmap is released";
}

TEST_F(ExportActions, TheClipboardMetafileRendersAndReads) {
  ASSERT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
  ASSERT_EQ(Run("LiveQRCopyToClipboardEMF", {"Rect1"}), "000 Ok");
  const ClipboardPicture picture = host_->ReadClipboard();
  ASSERT_EQ(picture.kind, ClipboardPicture::Metafile) << "the metafile replaced the bitmap";
  EXPECT_EQ(picture.width, 200);
  EXPECT_EQ(picture.height, 150);
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
  host_->SaveClipboard(Path("clip.emf"));
  // Saving the clipboard must write the metafile's bytes unchanged, so what the office program
  // renders below is exactly what the plug-in copied.
  EXPECT_EQ(ReadFileBytes(Path("clip.emf")), picture.metafile);
  LIVEQR_SKIP_WITHOUT(test::TOracle::Office);
  const std::vector<std::string> rendered = test::RenderWithOffice(FDir, {Path("clip.emf")});
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(DecodeQR(ReadImage(rendered[0]), 40), std::vector<std::string>{kText});
}

TEST_F(ExportActions, AHeldClipboardRefusesAndKeepsWhatItHad) {
  ASSERT_EQ(Run("LiveQRCopyToClipboardEMF", {"Rect1"}), "000 Ok");
  const ClipboardPicture before = host_->ReadClipboard();
  host_->HoldClipboard();
  EXPECT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "Cannot open clipboard");
  EXPECT_EQ(Run("LiveQRCopyToClipboardEMF", {"Rect1"}), "Cannot open clipboard");
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1) << "the refused copies are released";
  // While the clipboard is held the host cannot read it either, so what it kept can be compared
  // only after the release.
  EXPECT_THROW(host_->ReadClipboard(), HostError);
  host_->ReleaseClipboard();
  const ClipboardPicture after = host_->ReadClipboard();
  EXPECT_EQ(after.kind, ClipboardPicture::Metafile);
  EXPECT_EQ(after.metafile, before.metafile);
  EXPECT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
}

// A text no symbol holds: a picture of the background alone would be no
// picture of the text. Every save and copy writes nothing and reports the
// encoder's message; a file of that name and the clipboard keep what they
// had, and the page shows the background, as the control's error display
// mode says.
TEST_F(ExportActions, ATextTooLongForAnySymbolIsNeitherSavedNorCopied) {
  ASSERT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
  const ClipboardPicture copied = host_->ReadClipboard();
  const std::string kept = Path("kept.bmp");
  ASSERT_EQ(Save("LiveQRSaveBMP", kept, "64", ""), "000 Ok");
  const std::vector<std::uint8_t> keptBytes = ReadFileBytes(kept);

  // A QR symbol holds at most 2953 bytes, so 3000 cannot fit. Setting the value still reports
  // success; the failure shows up when a save or copy needs the symbol.
  ASSERT_EQ(Run("LiveQRValue", {"Rect1", std::string(3000, 'x')}), "000 Ok");
  const char* const kMessage = "Max. QR code capacity exceded.";
  for (const char* action : {"LiveQRSaveBMP", "LiveQRSaveJPG", "LiveQRSaveEMF", "LiveQRSaveWMF"}) {
    EXPECT_EQ(Save(action, Path("long.pic"), "64", ""), kMessage) << action;
    EXPECT_FALSE(FileExists(Path("long.pic"))) << action;
    // Saving over an existing file shows that the text is encoded before the target is opened: a
    // file created first would already have been emptied when the encoder failed.
    EXPECT_EQ(Save(action, kept, "64", ""), kMessage) << action;
    EXPECT_EQ(ReadFileBytes(kept), keptBytes) << action;
  }
  for (const char* action : {"LiveQRCopyToClipboard", "LiveQRCopyToClipboardEMF"}) {
    EXPECT_EQ(Run(action, {"Rect1"}), kMessage) << action;
    const ClipboardPicture now = host_->ReadClipboard();
    EXPECT_EQ(now.kind, ClipboardPicture::Bitmap) << action;
    EXPECT_EQ(now.pixels.Bytes, copied.pixels.Bytes) << action;
  }
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1) << "the clipboard's one bitmap";
  const TGreyImage page = Grey(host_->PagePicture());
  EXPECT_TRUE(DecodeQR(page, 40).empty());

  // A text that fits again saves and copies again.
  ASSERT_EQ(Run("LiveQRValue", {"Rect1", kText}), "000 Ok");
  EXPECT_EQ(Save("LiveQRSaveBMP", Path("long.pic"), "64", ""), "000 Ok");
  EXPECT_EQ(DecodeQR(ReadImage(Path("long.pic")), 40), std::vector<std::string>{kText});
  EXPECT_EQ(Run("LiveQRCopyToClipboardEMF", {"Rect1"}), "000 Ok");
}

// The host may destroy the rectangle's window under the control: the symbol
// still saves and copies at the size it last had, and nothing is left behind.
TEST_F(ExportActions, AControlWithoutItsWindowStillSavesAndCopies) {
  DestroyWindow(host_->ObjectWindow("Rect1"));
  EXPECT_EQ(Save("LiveQRSaveBMP", Path("orphan.bmp"), "99", ""), "000 Ok");
  EXPECT_EQ(DecodeQR(ReadImage(Path("orphan.bmp")), 40), std::vector<std::string>{kText});
  EXPECT_EQ(Run("LiveQRCopyToClipboard", {"Rect1"}), "000 Ok");
  EXPECT_EQ(Run("LiveQRCopyToClipboardEMF", {"Rect1"}), "000 Ok");
  // This reads the metafile, the later of the two copies; 200 is the rectangle's width from before
  // its window was destroyed.
  EXPECT_EQ(host_->ReadClipboard().width, 200);
  host_->Message(2);
  // The host still counts the rectangle's window that the test destroyed itself, hence one less.
  EXPECT_EQ(WindowCount(), host_->HostWindowCount() - 1);  // the rectangle is gone too
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
}

// An author's long publication: many actions of every kind on three
// controls, good and bad, then the session's end. Nothing is left behind
// but the clipboard's one picture.
TEST_F(ExportActions, AThousandMixedActionsLeaveNothingBehind) {
  std::ostringstream script;
  for (const char* name : {"Rect2", "Rect3"}) {
    script << "rectangle " << name << " 96 80\n"
           << "action LiveQRCreate \"" << name << "\" \"[Changed]\"\n";
  }
  const std::string names[] = {"Rect1", "Rect2", "Rect3"};
  const std::string out = FDir.Path().string() + "/";
  for (int i = 0; i < 1000; ++i) {
    // 3 and 10 share no factor, so within 30 steps each kind of action meets all three rectangles.
    // The BMP save, for example, runs at i = 4, 14 and 24 on Rect2, Rect3 and Rect1, which the
    // file check at the end relies on.
    const std::string& r = names[i % 3];
    const std::string q = "\"" + r + "\"";
    switch (i % 10) {
      case 0:
        script << "action LiveQRValue " << q << " \"text " << i << "\"\n";
        break;
      case 1:
        // 100 + i % 156 stays between 100 and 255, so the red part has three digits and is a valid
        // channel value; i = 1 gives "101200255".
        script << "action LiveQRBGColor " << q << " \"" << 100 + i % 156 << "200255\"\n";
        break;
      case 2:
        script << "action LiveQRCopyToClipboard " << q << "\n";
        break;
      case 3:
        script << "action LiveQRCopyToClipboardEMF " << q << "\n";
        break;
      case 4:
        script << "action LiveQRSaveBMP " << q << " \"" << out << r << ".bmp\" \"48\" \"\"\n";
        break;
      case 5:
        script << "action LiveQRSaveJPG " << q << " \"" << out << r << ".jpg\" \"abc\" \"\"\n";
        break;
      case 6:
        script << "action LiveQRSaveEMF " << q << " \"" << out << r << ".emf\" \"48\" \"48\"\n";
        break;
      case 7:
        // The folder "none" is not created, so these saves fail on opening the file and exercise
        // the cleanup after a late error.
        script << "action LiveQRSaveWMF " << q << " \"" << out << "none/" << r
               << ".wmf\" \"48\" \"48\"\n";
        break;
      case 8:
        // Alternates between two failures: i = 8, 28, ... copies while the clipboard is held and
        // checks the message at once, i = 18, 38, ... asks for a JPEG of width 0.
        script << (i % 20 == 8
                       ? "clipboard-hold\naction LiveQRCopyToClipboard " + q + "\nexpect [" + r +
                             ".LiveQRLastError] \"Cannot open clipboard\"\n"
                             "clipboard-release\n"
                       : "action LiveQRSaveJPG " + q + " \"" + out + r + ".jpg\" \"0\" \"\"\n");
        break;
      case 9:
        script << "action LiveQRSaveWMF " << q << " \"\" \"\" \"\"\n";
        break;
    }
  }
  // The count is checked before and after the session's end: the controls must not leak while they
  // live, and their end must not take the clipboard's picture with it.
  script << "expect-graphics-objects " << objects_ + 1 << "\n"
         << "message 2\n"
         << "expect-windows 0\n"
         << "expect-graphics-objects " << objects_ + 1 << "\n"
         << "expect-blocks 0\n"
         << "expect-failed-frees 0\n";
  std::ostringstream printed;
  ScriptRunner(*host_, printed).Run(ParseScript(script.str(), "mixed.script"));
  EXPECT_EQ(WindowCount(), host_->HostWindowCount());
  EXPECT_EQ(FailedGraphicsReleaseCount(), 0u);
  for (const std::string& name : names) EXPECT_TRUE(FileExists(out + name + ".bmp")) << name;
}

}  // namespace
}  // namespace liveqr::host
