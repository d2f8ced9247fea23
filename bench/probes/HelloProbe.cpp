// A Qt Widgets hello-world, ended at its first paint: what the program's start-up is measured against.
// With --like-main-window it is the floor under the program's start-up: a window of the main window's size,
// with text in the main window's fonts (its labels' three, and the one its buttons draw their captions in) and
// a rich-text link, as a plain Qt program pays for them.
#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void AddLabel(QVBoxLayout* layout, const QString& text, int pointSize, bool bold)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    layout->addWidget(label);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello, world"), &window));
    if (app.arguments().contains(QStringLiteral("--like-main-window"))) {
        AddLabel(layout, QStringLiteral("QV48143"), 20, true);
        AddLabel(layout, QStringLiteral("IEC 61850 / BACnet"), 0, true);
        auto* caption = new QLabel(QStringLiteral("Open project"));
        QFont drawn(QStringLiteral("Tahoma"));   // as the canvas builds its default font
        drawn.setPixelSize(11);
        drawn.setStyleStrategy(QFont::NoAntialias);
        drawn.setKerning(false);
        caption->setFont(drawn);
        layout->addWidget(caption);
        auto* link = new QLabel(QStringLiteral("<a href=\"https://example.com\">example.com</a>"));
        link->setTextFormat(Qt::RichText);
        layout->addWidget(link);
        window.setFixedSize(694, 528);
    }
    TFirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return app.exec();
}
