// A paste of any text into the edit controls, as the user pastes with Ctrl+V: the parameter editor's edit
// with its length limit, the grid's spin edit of each kind and its edit with a button. No paste grows the
// parameter edit past its limit.
#include "grid/edit/editors/VXGEdit.h"
#include "grid/edit/editors/vxgspin.h"
#include "ui/ParGenEdit.h"
#include "ProjectFuzzInput.h"
#include <QClipboard>
#include <QKeyEvent>
#include <cstddef>
#include <cstdint>

namespace {

void Paste(QWidget& edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &release);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The application is never destroyed: the keyboard device the key events made would be torn down at exit
    // after the platform it belongs to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int limit = data[0] % 40;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QGuiApplication::clipboard()->setText(text);

    TParEdit par;
    par.SetTypingLimit(limit);
    par.SetLowerCase(data[0] & 0x40);
    Paste(par);
    if (limit > 0 && par.text().size() > limit)
        __builtin_trap();

    for (const TVxgSpinType kind :
         {TVxgSpinType::sptNormal, TVxgSpinType::sptFloat, TVxgSpinType::sptDate, TVxgSpinType::sptTime}) {
        TVxgSpinEdit spin;
        spin.SetSpinType(kind);
        Paste(spin);
        (void)spin.Value();
        (void)spin.FloatValue();
        (void)spin.DateValue();
        (void)spin.TimeValue();
    }
    TVxgEditBtn button;
    Paste(button);
    return 0;
}
