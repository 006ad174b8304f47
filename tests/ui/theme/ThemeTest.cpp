/*
 * Checks colour parsing, the plain skin's palette, and that fonts and symbols resolve to faces and
 * glyphs that really exist. The font tests ask QRawFont for the face in use, because Qt
 * substitutes another one silently when a request can't be met. The last test reads the program's
 * own sources to learn which symbol names they use.
 */
#include "ui/theme/Theme.h"

#include "ui/theme/Color.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Glyphs.h"

#include <QDirIterator>
#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

using namespace penvar;

TEST(Color, ReadsWhatIsHexadecimalOfAStoredText)
{
    // One "#" or "0x" and leading blanks are skipped, and reading stops at the first other
    // character, so "12zz" gives 12 and "##ff2d78" gives 0. The low 24 bits count: "11223344"
    // becomes 223344. The last text exceeds 64 bits and saturates to all ones, hence ffffff and
    // not its final digits def012.
    const std::pair<const char*, const char*> cases[]{{"ff2d78", "ff2d78"}, {"#FF2D78", "ff2d78"},
        {"##ff2d78", "000000"}, {" 0x22e6ff", "22e6ff"}, {"abc", "000abc"}, {"11223344", "223344"}, {"12zz", "000012"},
        {"-1", "000000"}, {"", "000000"}, {"123456789abcdef012", "ffffff"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Color::hexRGB(Color::fromHex(QString(text))), expected) << text;
}

TEST(Theme, ThePlainSkinReplacesBrandColoursAndNeverGlows)
{
    const Theme plain(Appearance::dark, Accent::cyan, true, Density::comfortable, Skin::macOS);
    EXPECT_EQ(plain.brandColor("FF2D78").name(), "#ff2d55");
    // The replacement goes by the text as written: with a leading "#" the same colour passes
    // unchanged.
    EXPECT_EQ(plain.brandColor("#ff2d78").name(), "#ff2d78");
    EXPECT_EQ(plain.primary.name(), "#007aff");
    EXPECT_EQ(plain.glowColor.alpha(), 0);
    EXPECT_EQ(Theme().brandColor("FF2D78").name(), "#ff2d78");
}

TEST(Fonts, EveryBundledWeightIsTheFaceThatIsDrawn)
{
    const std::tuple<QFont, const char*, const char*> cases[]{
        {Fonts::text(13), "Chakra Petch", "Regular"},
        {Fonts::text(13, QFont::DemiBold), "Chakra Petch", "SemiBold"},
        {Fonts::textItalic(13, true), "Chakra Petch", "Bold Italic"},
        {Fonts::display(13, QFont::Bold), "Orbitron", "Bold"},
        {Fonts::display(13, QFont::ExtraBold), "Orbitron", "ExtraBold"},
        {Fonts::display(13, QFont::Black), "Orbitron", "Black"},
        {Fonts::mono(13, QFont::Medium), "JetBrains Mono", "Medium"},
        {Fonts::antonio(13, QFont::Bold), "Antonio", "Bold"},
    };
    for (const auto& [font, family, style] : cases) {
        const QRawFont face = QRawFont::fromFont(font);
        // A prefix is compared, so a family name that carries more than the family, such as a
        // weight, still passes.
        EXPECT_TRUE(face.familyName().startsWith(family)) << face.familyName().toStdString();
        EXPECT_EQ(face.styleName(), style) << family;
    }
}

TEST(Fonts, MonospacedTextDrawsArrowsAndKeysAsTallAsItsLetters)
{
    const Theme before = theme();
    for (const Skin skin : {Skin::neon, Skin::macOS}) {
        setTheme(Theme(Appearance::light, Accent::cyan, true, Density::comfortable, skin));
        const QFont font = Fonts::mono(40);
        const qreal letters = QRawFont::fromFont(font).xHeight();
        for (const QChar symbol : QStringView(u"→←⌘⏎")) {
            QTextLayout layout(symbol, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // The layout applies font fallback, so the run's raw font is the face that supplied
            // the symbol, which may differ from the one asked for.
            const QGlyphRun drawn = layout.glyphRuns().constFirst();
            const QRectF ink = drawn.rawFont().pathForGlyph(drawn.glyphIndexes().constFirst()).boundingRect();
            EXPECT_GE(ink.height(), letters)
                << QString(symbol).toStdString() << " in " << drawn.rawFont().familyName().toStdString();
        }
    }
    // The theme is shared by the whole process. The checks above are EXPECT, not ASSERT, so a
    // failure still reaches this line.
    setTheme(before);
}

TEST(Glyphs, EverySymbolThatTheSourcesDrawHasAGlyphInTheFont)
{
    const QRawFont icons = QRawFont::fromFont(Fonts::icons(12));
    // Captures the first string literal after one of these calls or ".icon = ". paintSymbol may
    // have other arguments before it on the same line. A new helper that takes a symbol name has
    // to be added here, or its symbols go unchecked.
    const QRegularExpression use(
        R"re((?:(?:Sym|noteLine|NavItem|sheetHeader|accountRow|destructiveButton|SkinNavIcon|navButton|MI::glyph)\(|\.icon = |paintSymbol\([^"\n]*)"([a-z0-9.]+)")re");
    int uses = 0;
    for (QDirIterator files(QT_TESTCASE_SOURCEDIR "/../src", {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch& match : use.globalMatch(QString::fromUtf8(file.readAll()))) {
            const QChar glyph = MI::glyph(match.captured(1));
            // Both halves are needed: an unknown name yields the fallback glyph, which the font
            // may well contain.
            EXPECT_TRUE(glyph != MI::fallbackGlyph && icons.supportsCharacter(glyph))
                << match.captured(1).toStdString();
            ++uses;
        }
    }
    // Without this, a wrong directory or a pattern that matches nothing would pass.
    EXPECT_GT(uses, 0);
}
