#pragma once
// The program's look in one place: its colours, its fonts and the one style
// sheet every window carries. Forms name what a control is (its class, or a
// "role" property set in the .ui file); this sheet says how it looks.
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QWidget;

namespace colors {
constexpr QRgb AliceBlue = 0xFFF0F8FF;
constexpr QRgb SkyBlue = 0xFF87CEEB;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb DarkBlue = 0xFF00008B;
constexpr QRgb Orange = 0xFFFFA500;
constexpr QRgb GradientTop = 0xFF427AA8; // working windows
constexpr QRgb SteelBlue = 0xFF4682B4;   // the list and card windows
constexpr QRgb MediumBlue = 0xFF0000CD;
} // namespace colors

namespace style {

// The focus ring of the program's own controls (picture buttons, links):
// a dark outline with a light one inside, visible on any background.
void paintFocusRing(QPainter &p, const QRectF &bounds);

// The style sheet of every window.
const QString &sheet();
// Gives a window the program's style sheet.
void apply(QWidget *window);

// Gives the window's item views a current row that does not look selected,
// and its lists a first arrow key that selects that row (once its controls
// exist; views with their own delegate are left alone).
void plainCurrentRows(QWidget *window);

} // namespace style

// A font by family, point size and weight.
QFont makeFont(const QString &family, int pointSize, bool bold = false);
