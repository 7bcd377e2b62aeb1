// The theme: the embedded face for every text, the badge, the stock
// view-full-screen picture in the palette's colours, Qt's texts in Chinese.
#include "gui/shell/theme.h"
#include "sourcetexts.h"
#include "startprogram.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QResource>
#include <QStyle>
#include <QtTest>
#include <memory>

using namespace vardolin::gui;
using vardolin::testing::SourceLiteral;
using vardolin::testing::sourceLiterals;

namespace {

const QString kFamily = QStringLiteral("Vardolin Sans");

bool hasIdeograph(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (c >= 0x4E00 && c <= 0x9FFF)
            return true;
    return false;
}

QImage imageOf(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(size, size), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void palettes() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(0x10, 0x10, 0x10);
    QTest::newRow("dark") << QColor(0x30, 0x30, 0x30) << QColor(0xf0, 0xf0, 0xf0);
    QTest::newRow("coloured") << QColor(0xff, 0xff, 0xe0) << QColor(0x20, 0x40, 0xc0);
}

// Runs check with an application palette of these colours, then puts the
// previous palette back.
template <class F> void withPalette(const QColor& window, const QColor& text, F check) {
    const QPalette saved = QApplication::palette();
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text.lighter(150));
    QApplication::setPalette(palette);
    check();
    QApplication::setPalette(saved);
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
    QWidget* window = nullptr;

private slots:
    void initTestCase() { QVERIFY(vardolin::testing::startProgramShown(window)); }

    void embeddedFaceIsTheApplicationFont() {
        QCOMPARE(MyTheme::fontFamily(), kFamily);
        QCOMPARE(QFontInfo(QApplication::font()).family(), kFamily);
        // Classes for which a platform brings its own font (menus, message
        // boxes, tool tips) get ours as well.
        for (const char* cls : {"QMenu", "QMessageBox", "QTipLabel", "QLabel", "QPushButton"})
            QCOMPARE(QFontInfo(QApplication::font(cls)).family(), kFamily);
    }

    // The large files are read in place from the program's data, which needs
    // them stored as they are.
    void largeResourcesAreStoredUncompressed() {
        for (const char* path :
             {":/vardolin/fonts/VardolinSans-Bold.otf", ":/vardolin/i18n/qtbase_zh_CN.qm"}) {
            const QResource resource(QString::fromLatin1(path));
            QVERIFY2(resource.isValid(), path);
            QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        }
        QVERIFY(QResource(QStringLiteral(":/vardolin/fonts/VardolinSans-Bold.otf")).size() >
                1'000'000);
    }

    void everyStyleGivesTheSameFace_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("monospace");
        for (int flags = 0; flags < 8; ++flags)
            QTest::addRow("bold=%d italic=%d mono=%d", flags & 1, (flags >> 1) & 1, flags >> 2)
                << bool(flags & 1) << bool(flags & 2) << bool(flags & 4);
    }
    void everyStyleGivesTheSameFace() {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, monospace);
        const QFont plain = MyTheme().Font();
        const QFont styled = MyTheme().Font({bold, italic, monospace});
        QCOMPARE(styled, plain);
        QCOMPARE(QFontInfo(styled).family(), kFamily);
    }

    // Widgets that the toolkit draws in bold, and bold labels, resolve to the
    // same embedded face as ordinary text; no other font steps in.
    void labelsNormalAndBoldUseTheEmbeddedFace() {
        QWidget box;
        auto* normal = new QLabel(QStringLiteral("网卡"), &box);
        auto* bold = new QLabel(QStringLiteral("网卡"), &box);
        QFont f = bold->font();
        f.setBold(true);
        bold->setFont(f);
        auto* rich = new QLabel(QStringLiteral("<b>网卡</b>"), &box);
        auto* group = new QGroupBox(QStringLiteral("快速启动"), &box);
        QFont g = group->font();
        g.setWeight(QFont::Bold);
        group->setFont(g);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (QWidget* w : std::initializer_list<QWidget*>{normal, bold, rich, group}) {
            const QFontInfo info(w->font());
            QCOMPARE(info.family(), kFamily);
        }
        QVERIFY(QFontInfo(bold->font()).bold());
        QFont richBold = rich->font();
        richBold.setBold(true);
        QCOMPARE(QFontInfo(richBold).family(), kFamily);
    }

    // Every widget of the running program, whoever built it, draws in the
    // embedded face.
    void everyWidgetOfTheProgramUsesTheEmbeddedFace() {
        const QWidgetList widgets = QApplication::allWidgets();
        QVERIFY(widgets.size() > 5);
        for (QWidget* w : widgets) {
            const QString family = QFontInfo(w->font()).family();
            QVERIFY2(family == kFamily,
                     qPrintable(QStringLiteral("%1 (%2) uses %3")
                                    .arg(w->objectName(), w->metaObject()->className(), family)));
        }
    }

    void sourceLiteralsAreFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("texts");
        auto row = [](const char* name, const char* source, QStringList texts) {
            QTest::newRow(name) << QString::fromUtf8(source) << texts;
        };
        row("plain and prefixed", "f(\"abc\", u8\"配置\", u\"宽\", U\"长\", L\"窄\");",
            {"abc", "配置", "宽", "长", "窄"});
        row("comments are no texts", "// \"注释\"\n/* \"块\"\n */ g(\"x\"); // 'y'", {"x"});
        row("escapes", "\"a\\\"b\\\\c\\n\" \"\\u00b5s\" \"\\U0001F600\" '\\''",
            {"a\"b\\c\n", "µs", QString::fromUcs4(U"\U0001F600"), "'"});
        row("byte escapes are left out", "\"\\xe9\\x85\\x8d\\x41\\101\"", {"AA"});
        row("raw strings", "R\"(µs \"q\" // no comment)\" LR\"d(a)\"b)d\" u8R\"(一)\"",
            {"µs \"q\" // no comment", "a)\"b", "一"});
        row("digit separators and identifiers", "int v = 1'000'000 + 0x1p+3; auto R = x; \"z\"",
            {"z"});
        row("character literals", "c == u'µ' || c == 'a'", {"µ", "a"});
    }
    void sourceLiteralsAreFound() {
        QFETCH(QString, source);
        QFETCH(QStringList, texts);
        QStringList found;
        for (const SourceLiteral& l : sourceLiterals(source))
            found << l.text;
        QCOMPARE(found, texts);
    }

    void sourceLiteralsKnowTheirLines() {
        const auto found = sourceLiterals(QStringLiteral("\"a\"\n/* \n */ R\"(b\nc)\" \"d\"\n'e'"));
        const QList<SourceLiteral> expected = {{"a", 1}, {"b\nc", 3}, {"d", 4}, {"e", 5}};
        QCOMPARE(found, expected);
    }

    // Every character of every fixed text in the program's sources has a
    // glyph in the embedded face, so nothing is drawn from a fallback font or
    // as an empty box on a machine without CJK fonts.
    void everyFixedTextIsCoveredByTheEmbeddedFace() {
        const QRawFont face = QRawFont::fromFont(QApplication::font());
        QVERIFY(face.isValid());
        QCOMPARE(face.familyName(), kFamily);
        // The check can fail: the face is a subset.
        QVERIFY(!face.supportsCharacter(U'\uD55C')); // a Hangul syllable
        QVERIFY(face.supportsCharacter(U'µ'));

        const QString root = QStringLiteral(VARDOLIN_SOURCE_DIR);
        QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList missing;
        QSet<char32_t> seen;
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const SourceLiteral& l : sourceLiterals(QString::fromUtf8(file.readAll()))) {
                for (char32_t c : l.text.toUcs4()) {
                    if (c < 0x20 || c == 0x7F)
                        continue; // control characters are no glyphs
                    seen.insert(c);
                    if (!face.supportsCharacter(c))
                        missing << QStringLiteral("%1:%2 U+%3 %4")
                                       .arg(QDir(root).relativeFilePath(path))
                                       .arg(l.line)
                                       .arg(QString::number(uint(c), 16)
                                                .toUpper()
                                                .rightJustified(4, u'0'))
                                       .arg(QString::fromUcs4(&c, 1));
                }
            }
        }
        QVERIFY(files > 10);
        // The scan reached the texts of the main window.
        for (char32_t c : U"IP配置扫描关于")
            if (c)
                QVERIFY2(seen.contains(c), "the source scan missed the tab captions");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void logoIsTheBadge() {
        const QIcon logo = MyTheme().Icon(QStringLiteral("logo"));
        QVERIFY(!logo.isNull());
        const QImage badge = QImage(QStringLiteral(":/vardolin/5.png"))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(imageOf(logo, 128), badge);
        QCOMPARE(imageOf(QApplication::windowIcon(), 128), badge);
        QCOMPARE(qAlpha(badge.pixel(0, 0)), 0); // transparent around the disc
        QCOMPARE(qAlpha(badge.pixel(64, 64)), 255);
    }

    // 128 x 128, bit depth 8, colour type 6 (RGBA), not interlaced.
    void badgeFileFormat() {
        QFile file(QStringLiteral(":/vardolin/5.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        auto be32 = [&](int at) {
            return quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 |
                   quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3]));
        };
        QCOMPARE(be32(16), 128u);
        QCOMPARE(be32(20), 128u);
        QCOMPARE(int(png[24]), 8); // bit depth
        QCOMPARE(int(png[25]), 6); // colour type
        QCOMPARE(int(png[28]), 0); // interlace method
    }

    // Names compare byte for byte: near misses go to the default theme.
    void iconNamesCompareExactly_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Logo", "LOGO", "logo ", " logo", "logo.png", "5.png",
                                 "viewFullScreenIcon", "ViewFullScreenicon", "ViewFullScreen"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void iconNamesCompareExactly() {
        QFETCH(QString, name);
        MyTheme theme;
        const QIcon icon = theme.Icon(name);
        QVERIFY(icon.isNull() || imageOf(icon, 128) != imageOf(theme.Icon("logo"), 128));
        QVERIFY(icon.isNull() ||
                imageOf(icon, 32) != imageOf(theme.Icon("ViewFullScreenIcon"), 32));
    }

    // Other names are the default theme's: the icon theme, else the style's
    // picture where one fits.
    void otherNamesGoToTheDefaultTheme() {
        MyTheme theme;
        const QIcon ok = theme.Icon(QStringLiteral("dialog-ok"));
        QVERIFY(!ok.isNull());
        if (!QIcon::hasThemeIcon(QStringLiteral("dialog-ok")))
            QCOMPARE(imageOf(ok, 32),
                     imageOf(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), 32));
        QVERIFY(theme.Icon(QStringLiteral("no-such-icon-anywhere")).isNull());
    }

    // The picture is drawn in the palette's text colour of the moment it is
    // painted: an icon already handed out follows a switch to a dark palette.
    void viewFullScreenFollowsThePalette_data() { palettes(); }
    void viewFullScreenFollowsThePalette() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        const QIcon icon = MyTheme().Icon(QStringLiteral("ViewFullScreenIcon"));
        QVERIFY(!icon.isNull());
        QImage image, disabled;
        withPalette(window, text, [&] {
            image = imageOf(icon, 32);
            disabled = imageOf(icon, 32, QIcon::Disabled);
        });

        QCOMPARE(qAlpha(image.pixel(16, 16)), 0); // transparent middle
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) < 255)
                    continue;
                ++inked;
                QCOMPARE(QColor(p).rgb(), text.rgb());
            }
        }
        QVERIFY2(inked > 40, "the picture is nearly empty");
        QVERIFY(disabled != image);
    }

    // A light or dark palette changes the colours as the default theme
    // does; the face and the badge stay.
    void paletteSwitchKeepsFaceAndBadge_data() { palettes(); }
    void paletteSwitchKeepsFaceAndBadge() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        MyTheme theme;
        const QFont font = theme.Font();
        const QImage badge = imageOf(theme.Icon(QStringLiteral("logo")), 64);
        withPalette(window, text, [&] {
            QCOMPARE(theme.Color(QPalette::Window), window);
            QCOMPARE(theme.Color(QPalette::WindowText), text);
            QCOMPARE(theme.Font(), font);
            QCOMPARE(QFontInfo(QApplication::font()).family(), kFamily);
            QCOMPARE(imageOf(theme.Icon(QStringLiteral("logo")), 64), badge);
        });
    }

    // Qt's own texts (context menus, standard buttons) are in Simplified
    // Chinese and drawn in the embedded face.
    void qtTextsAreChinese() {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QVERIFY(!texts.isEmpty());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        texts << buttons.button(QDialogButtonBox::Cancel)->text();
        const QRawFont face = QRawFont::fromFont(QApplication::font());
        for (const QString& t : texts) {
            QVERIFY2(hasIdeograph(t), qPrintable(t));
            for (char32_t c : t.toUcs4())
                QVERIFY2(face.supportsCharacter(c), qPrintable(t));
        }
        QVERIFY(!texts.contains(QStringLiteral("&Undo")));
    }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
