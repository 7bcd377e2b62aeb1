// MyTheme: the program's one font for every text, its badge as application
// icon, and a stock picture for quick-start entries without one. Colours,
// sizes and every other icon are the toolkit's defaults.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QString>

namespace vardolin::gui {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool monospace = false;
};

class MyTheme {
public:
    // The default palette's colour for the role, in the current light or dark
    // scheme.
    QColor Color(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) const;
    // The embedded face at the application's size, the same whatever the
    // style: bold, italic and monospace text are drawn alike.
    QFont Font(TextStyle style = {}) const;
    // "logo": the embedded badge. "ViewFullScreenIcon": the view-full-screen
    // picture, drawn whenever it is painted in the application palette's text
    // colour of that moment (so it follows a light or dark palette). Any other
    // name: the icon theme's icon of that name, else the style's standard
    // picture where one fits, else a null icon. Names compare byte for byte.
    QIcon Icon(const QString& name) const;
    // The default style's metric.
    int Size(int pixelMetric) const;

    // Family name of the embedded face once it is loaded; empty before.
    static QString fontFamily();
};

// Loads the embedded font and Qt's own Simplified Chinese texts, and makes the
// face the application font. Call before any tab content is built.
void installTheme(QApplication& app);

} // namespace vardolin::gui
