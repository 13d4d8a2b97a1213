// Metafiles from the metafile canvas opened by programs nobody here wrote:
// LibreOffice reads both files, libemf2svg the enhanced metafile (its SVG
// rasterized by LibreOffice), libwmf the Windows metafile. Each picture must
// show the shapes where they were drawn and the text turned by 90 degrees
// reading upwards.
#include <emf2svg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "barcode/paint_helpers.h"
#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/graphics/text/font_engine.h"
#include "support/command.h"
#include "support/office_render.h"
#include "support/oracles.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;

// The scene, in the picture's pixels.
constexpr std::int32_t kWidth = 240, kHeight = 160;
const TColor kCream = RGB(255, 240, 160);
const TColor kBlue = RGB(0, 0, 255);
const TColor kGreen = RGB(0, 160, 0);
const TColor kMagenta = RGB(255, 0, 255);
const TColor kGrey = RGB(200, 200, 200);
const TColor kNavy = RGB(0, 0, 140);
// The turned text rises from this point: y 150 leaves it most of the picture's 160 rows, and x 190
// leaves room on the right for the height of the glyphs.
const TPoint kTextAnchor{190, 150};
const TRect kClip{20, 66, 110, 92};
const char* const kText = "LIVEQR";

// The metafile with the size of its large text as measured on the canvas that drew it; CheckScene
// scales its limits for the text by these measures.
struct TScene {
  TMetafile Metafile;
  std::int32_t TextWidth = 0;
  std::int32_t TextCell = 0;
};

// The shapes keep clear of one another and differ in colour, because CheckScene samples single
// points and finds both texts by scanning the whole picture. Another shape in black or navy would
// widen the boxes found there.
void DrawScene(TCanvas& c, TScene& scene) {
  c.GetBrush().SetColor(kCream);
  c.FillRect(Rect(0, 0, kWidth, kHeight));
  c.GetBrush().SetColor(clRed);
  c.FillRect(Rect(20, 20, 80, 60));
  // 60 x 30 turned to stand upright about its centre: x 125..155, y 5..65.
  c.GetBrush().SetColor(kBlue);
  FillRotatedRect(c, Rect(110, 20, 170, 50), Point(140, 35), true, 90);
  c.GetPen().SetStyle(psSolid);
  c.GetPen().SetColor(kGreen);
  c.GetPen().SetWidth(3);
  c.MoveTo(20, 100);
  c.LineTo(120, 100);
  c.GetPen().SetColor(kMagenta);
  c.GetPen().SetWidth(5);
  // With a clear brush the rectangle is a bare outline, so the sample inside it at (60, 135) still
  // finds cream.
  c.GetBrush().SetStyle(bsClear);
  c.Rectangle(20, 120, 100, 150);

  c.GetFont().SetName("Arial");
  c.GetFont().SetHeight(-24);
  c.GetFont().SetColor(clBlack);
  SetFontRotation(c.GetFont(), 90, 0);
  c.GetBrush().SetColor(clNone);
  TextOutRotated(c, kTextAnchor.X, kTextAnchor.Y, kText, 90, kTextAnchor);
  // Both are measured before the font height changes below; afterwards they would describe the
  // smaller text.
  scene.TextWidth = c.TextWidth(kText);
  scene.TextCell = c.TextHeight(kText);

  // Clipped to its grey rectangle, which it overruns on the right.
  c.GetFont().SetHeight(-20);
  // Navy's blue part of 140 is above the limit of 100 that CheckScene sets for black ink, which
  // keeps this text out of the turned text's box.
  c.GetFont().SetColor(kNavy);
  c.GetBrush().SetColor(kGrey);
  c.TextRect(kClip, kClip.Left + 4, kClip.Top + 2, "Clipped text runs on");
}

struct TImage {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint8_t> Rgb;
  // Checks no bounds, so x and y must lie inside the picture. In a picture 240 wide, (2, 1) starts
  // at byte 3 * (1 * 240 + 2) = 726.
  const std::uint8_t* At(std::int32_t x, std::int32_t y) const {
    return Rgb.data() + 3 * (static_cast<std::size_t>(y) * Width + x);
  }
};

// SetUp draws the scene afresh for each test and saves it in both formats. A test then runs a
// renderer on the files, loads the PNG with Read and hands it to CheckScene.
class Renderers : public test::TTempDirTest {
 protected:
  void SetUp() override {
    FScene.Metafile.SetWidth(kWidth);
    FScene.Metafile.SetHeight(kHeight);
    {
      // The inner block destroys the canvas before the first save, so the files are written after
      // drawing has ended.
      TMetafileCanvas canvas(FScene.Metafile);
      DrawScene(canvas, FScene);
    }
    FScene.Metafile.SaveToFile(Path("scene-emf.emf"));
    // Switched after the first save: the same drawing then goes out a second time as a Windows
    // metafile.
    FScene.Metafile.SetEnhanced(false);
    FScene.Metafile.SaveToFile(Path("scene-wmf.wmf"));
  }
  // Runs a command; false (with what it printed in the test's failure) when
  // it fails.
  bool Run(const std::string& command) {
    const test::TCommandResult run = test::RunCommand(command);
    if (run.Status == 0) return true;
    ADD_FAILURE() << command << "\nexit status " << run.Status << "\n" << run.Out << run.Err;
    return false;
  }

  void WriteEmf2Svg(const std::string& svgName) {
    // A copy, because emf2svg takes a pointer to writable bytes.
    std::vector<char> emf(FScene.Metafile.GetEnhancedBits().begin(),
                          FScene.Metafile.GetEnhancedBits().end());
    generatorOptions options{};
    // The option is a plain char pointer, which a string literal cannot initialise; the array has
    // to live until emf2svg returns.
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    char* svg = nullptr;
    std::size_t length = 0;
    // Zero means failure here. A failed ASSERT leaves this helper but not the test that called it,
    // so the caller has to look at HasFailure.
    ASSERT_NE(emf2svg(emf.data(), emf.size(), &svg, &length, &options), 0);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // renderer opens it.
    std::ofstream(Path(svgName), std::ios::binary).write(svg, static_cast<std::streamsize>(length));
    // The library allocates the text with malloc and leaves it to the caller to free.
    std::free(svg);
  }

  // libwmf looks for the standard PostScript faces by file name; give it the
  // face that stands for Arial here under each of those names.
  std::string LibwmfFontFolder() {
    const std::string folder = Path("libwmf-fonts");
    fs::create_directory(folder);
    TLogFont arial;
    arial.lfFaceName = "Arial";
    const fs::path face = GetFontFile(arial);
    // Three families in four styles make twelve links, and the symbol face is the thirteenth.
    // create_symlink throws when a link already exists, so the folder can be built once per
    // temporary directory.
    for (const char* family : {"NimbusSans", "NimbusRoman", "NimbusMonoPS"}) {
      for (const char* style : {"Regular", "Italic", "Bold", "BoldItalic"}) {
        fs::create_symlink(face, folder + "/" + family + "-" + style + ".t1");
      }
    }
    fs::create_symlink(face, folder + "/StandardSymbolsPS.t1");
    return folder;
  }

  // Converts the PNG to a binary PPM, whose pixels can be read without a decoder. Flattening puts
  // transparent parts on the white background that CheckScene takes for the page. If the
  // conversion fails, the image keeps width 0, which CheckScene refuses.
  TImage Read(const std::string& png) {
    const std::string ppm = png + ".ppm";
    TImage image;
    if (!Run("/usr/bin/convert " + test::ShellQuoted(png) + " -flatten -depth 8 " +
             test::ShellQuoted("ppm:" + ppm))) {
      return image;
    }
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.Width >> image.Height >> maxValue;
    // Exactly one whitespace byte stands between the maximum value and the pixels; leaving it in
    // would shift all colours by a byte.
    in.get();
    image.Rgb.resize(3 * static_cast<std::size_t>(image.Width) * image.Height);
    in.read(reinterpret_cast<char*>(image.Rgb.data()),
            static_cast<std::streamsize>(image.Rgb.size()));
    // The stream's state counts too: a file with too few pixel bytes makes the read fail.
    EXPECT_TRUE(magic == "P6" && maxValue == 255 && in) << png << " is no 8-bit PPM";
    return image;
  }

  // clipsText: whether the reader honours the clipping rectangle of a text
  // record (libemf2svg and libwmf draw the whole text).
  void CheckScene(const TImage& image, const std::string& label, bool clipsText);

  TScene FScene;
};

// The smallest rectangle (right and bottom outside) around the pixels of
// area that match; empty when none does.
template <typename Match>
TRect BoxOf(const TImage& image, const TRect& area, Match match) {
  // Starts inside out, so the first match sets all four sides: a single match at (3, 4) gives 3..4
  // by 4..5. Without a match Right stays left of Left, which is what the callers test.
  TRect box{area.Right, area.Bottom, area.Left, area.Top};
  for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
    for (std::int32_t x = area.Left; x < area.Right; ++x) {
      if (!match(image.At(x, y))) continue;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x + 1);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  }
  return box;
}

// The tolerance applies to each channel by itself and leaves room for smoothed edges. Red and
// cream stay apart, since their green parts differ by 240.
bool Near(const std::uint8_t* pixel, TColor colour, int tolerance = 48) {
  return std::abs(pixel[0] - GetRValue(colour)) <= tolerance &&
         std::abs(pixel[1] - GetGValue(colour)) <= tolerance &&
         std::abs(pixel[2] - GetBValue(colour)) <= tolerance;
}

std::string Describe(const std::uint8_t* pixel) {
  return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " +
         std::to_string(pixel[2]) + ")";
}

// Finds the picture on the page, then works out its scale, so that readers may choose their own
// resolution and margins. After that it checks sample points, the clipped text and the turned
// text, in that order.
void Renderers::CheckScene(const TImage& image, const std::string& label, bool clipsText) {
  SCOPED_TRACE(label);
  ASSERT_GT(image.Width, 0);
  // The picture is where the page is not white: the cream background fills
  // it from edge to edge.
  const TRect picture =
      BoxOf(image, TRect{0, 0, image.Width, image.Height},
            [](const std::uint8_t* p) { return p[0] < 245 || p[1] < 245 || p[2] < 245; });
  const std::int32_t left = picture.Left, top = picture.Top, right = picture.Right,
                     bottom = picture.Bottom;
  // Stops on a blank page, where the box is inside out and the scales below would make no sense.
  ASSERT_GT(right, left);
  // Image pixels for one scene pixel: a picture 480 x 320 gives 2 both ways.
  const double sx = double(right - left) / kWidth, sy = double(bottom - top) / kHeight;
  EXPECT_NEAR(sx / sy, 1.0, 0.04) << "aspect of the picture " << right - left << " x "
                                  << bottom - top;
  // Maps a scene point to the image: with scale 2 and the picture starting at x 10, scene x 70 is
  // column 150. The min keeps rounding from stepping outside the image.
  const auto at = [&](double x, double y) {
    return image.At(std::min(image.Width - 1, static_cast<std::int32_t>(left + x * sx)),
                    std::min(image.Height - 1, static_cast<std::int32_t>(top + y * sy)));
  };

  struct Sample {
    const char* what;
    double x, y;
    TColor colour;
  };
  // Some points tell a turned shape from an unturned one. The blue rectangle covers y 20..50
  // before turning and y 5..65 after, so (140, 11) is blue only when turned; (116, 35) would be
  // blue only when not.
  const Sample samples[] = {
      {"background, top left", 8, 8, kCream},
      {"background, top right", 232, 8, kCream},
      {"red rectangle", 50, 40, clRed},
      {"red rectangle's left part", 26, 26, clRed},
      {"left of the red rectangle", 12, 40, kCream},
      {"turned blue rectangle", 140, 35, kBlue},
      {"turned blue rectangle, above the unturned one", 140, 11, kBlue},
      {"beside the turned blue rectangle", 116, 35, kCream},
      {"green line", 70, 100, kGreen},
      {"below the green line", 70, 108, kCream},
      {"magenta outline", 60, 120, kMagenta},
      {"inside the hollow rectangle", 60, 135, kCream},
      {"clipping rectangle filled", 22, 89, kGrey},
      {"right of the clipping rectangle", 114, 80, kCream},
  };
  for (const Sample& s : samples) {
    EXPECT_TRUE(Near(at(s.x, s.y), s.colour))
        << s.what << " at (" << s.x << ", " << s.y << ") is " << Describe(at(s.x, s.y));
  }

  const TRect clip{static_cast<std::int32_t>(left + kClip.Left * sx),
                   static_cast<std::int32_t>(top + kClip.Top * sy),
                   static_cast<std::int32_t>(left + kClip.Right * sx),
                   static_cast<std::int32_t>(top + kClip.Bottom * sy)};
  const TRect clipped = BoxOf(image, picture, [](const std::uint8_t* p) {
    // The upper limit of 180 shuts out the pure blue rectangle, the lower one of 100 the black
    // text.
    return p[2] > 100 && p[0] < 60 && p[1] < 60 && p[2] < 180;  // navy
  });
  EXPECT_TRUE(clipped.Right > clipped.Left) << "no clipped text";
  if (clipsText) {
    // Three image pixels of slack for rounding and smoothing: at scale 2 with no margin the clip
    // spans x 40..220, and navy may reach from 37 to 223.
    EXPECT_TRUE(clipped.Left >= clip.Left - 3 && clipped.Right <= clip.Right + 3 &&
                clipped.Top >= clip.Top - 3 && clipped.Bottom <= clip.Bottom + 3)
        << "navy text within " << clip.Left << ".." << clip.Right << ", " << clip.Top << ".."
        << clip.Bottom << ": " << clipped.Left << ".." << clipped.Right << ", " << clipped.Top
        << ".." << clipped.Bottom;
  }

  // The turned text's ink, in the picture's pixels.
  const TRect ink = BoxOf(image, picture, [](const std::uint8_t* p) {
    // The brightest channel has to be dark, which black alone among the scene's colours fulfils:
    // green reaches 160 and navy 140.
    return std::max({p[0], p[1], p[2]}) < 100;
  });
  // The reverse of the mapping in at, so the limits below hold at any resolution.
  const double inkLeft = (ink.Left - left) / sx, inkRight = (ink.Right - left) / sx;
  const double inkTop = (ink.Top - top) / sy, inkBottom = (ink.Bottom - top) / sy;
  ASSERT_GT(inkRight, inkLeft) << "no text";
  const double inkWidth = inkRight - inkLeft, inkHeight = inkBottom - inkTop;
  const std::string box = "ink x " + std::to_string(inkLeft) + ".." + std::to_string(inkRight) +
                          ", y " + std::to_string(inkTop) + ".." + std::to_string(inkBottom);
  EXPECT_GT(inkHeight, 2.5 * inkWidth) << "the text stands upright: " << box;
  // Catches missing letters: for a text 90 pixels wide the ink has to be more than 54 tall.
  EXPECT_GT(inkHeight, 0.6 * FScene.TextWidth) << box;
  // Reading upwards: it starts at the anchor and rises above it; the glyphs'
  // tops point left, so the ink lies right of the anchor.
  EXPECT_LT(inkTop, kTextAnchor.Y - 0.6 * FScene.TextWidth) << box;
  // Text running downwards from the anchor would have its middle below y 150 and fail here.
  EXPECT_LT((inkTop + inkBottom) / 2, kTextAnchor.Y - 0.25 * FScene.TextWidth) << box;
  EXPECT_GT(inkLeft, kTextAnchor.X - 0.5 * FScene.TextCell) << box;
}

TEST_F(Renderers, LibreOfficeReadsBothFilesAndTheSvgOfLibemf2svg) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Office);
  WriteEmf2Svg("scene-emf2svg.svg");
  // One run converts all three.
  const std::vector<std::string> png = test::RenderWithOffice(
      FDir, {Path("scene-emf.emf"), Path("scene-wmf.wmf"), Path("scene-emf2svg.svg")},
      test::TOfficeEdges::AntiAliased);
  // Stops before png is indexed if a helper has failed, since the list may then be short.
  ASSERT_FALSE(HasFailure());
  CheckScene(Read(png[0]), "LibreOffice, enhanced metafile", true);
  CheckScene(Read(png[1]), "LibreOffice, Windows metafile", true);
  CheckScene(Read(png[2]), "libemf2svg", false);
}

TEST_F(Renderers, LibwmfReadsTheWindowsMetafile) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Libwmf);
  // A hanging converter is ended after 60 seconds, and the nonzero status of timeout makes Run
  // fail. The size options enlarge the picture to fit 480 x 480 with its aspect kept, so 240 x 160
  // becomes 480 x 320.
  ASSERT_TRUE(Run("timeout 60 " + test::ShellQuoted(test::OracleProgram(test::TOracle::Libwmf)) +
                  " --wmf-fontdir=" + test::ShellQuoted(LibwmfFontFolder()) +
                  " --maxwidth=480 --maxheight=480 --maxpect -t png -o " +
                  test::ShellQuoted(Path("scene-libwmf.png")) + " " +
                  test::ShellQuoted(Path("scene-wmf.wmf"))));
  CheckScene(Read(Path("scene-libwmf.png")), "libwmf", false);
}

}  // namespace
}  // namespace liveqr
