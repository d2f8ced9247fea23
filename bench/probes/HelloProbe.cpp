// A Qt Widgets hello-world, ended at its first paint: what the program's start-up is measured against.
// With --like-main-window it is the floor under the program's start-up: a window of the main window's size,
// with text in the main window's fonts (its labels' three, and the one its buttons draw their captions in) and
// a rich-text link, as a plain Qt program pays for them. With --main-window-content it also shows what the main
// window shows, as plain Qt widgets: its step labels and configuration box (sized as the window sizes them) and
// its eleven buttons, captions in the buttons' font.
#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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

void AddMainWindowContent(QWidget& window, const QFont& captionFont)
{
    const QString labels[] = {
        QStringLiteral("Begin"), QStringLiteral("None Configuration Opened "),
        QStringLiteral("Use Step1 to open or create new configuration"),
    };
    int top = 150;
    const auto addLabel = [&](const QString& text) {
        auto* label = new QLabel(text, &window);
        label->move(16, top);
        label->adjustSize();
        top += 24;
    };
    for (const QString& text : labels)
        addLabel(text);
    for (int step = 1; step <= 7; ++step)
        addLabel(QStringLiteral("Step %1").arg(step));
    const QString captions[] = {
        QStringLiteral("i"), QStringLiteral("o"), QStringLiteral("x"), QStringLiteral("New Configuration"),
        QStringLiteral("Open Configuration"), QStringLiteral("Set Communication"), QStringLiteral("IEC61850 Access"),
        QStringLiteral("Set BACnet Access"), QStringLiteral("TLS Known Certificates"),
        QStringLiteral("BACnet EDE File"), QStringLiteral("Update Device UDP"),
    };
    top = 150;
    for (const QString& caption : captions) {
        auto* button = new QPushButton(caption, &window);
        button->setFont(captionFont);
        button->setGeometry(300, top, 170, 33);
        top += 34;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello, world"), &window));
    const bool content = app.arguments().contains(QStringLiteral("--main-window-content"));
    if (content || app.arguments().contains(QStringLiteral("--like-main-window"))) {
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
        if (content)
            AddMainWindowContent(window, drawn);
    }
    TFirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return app.exec();
}
