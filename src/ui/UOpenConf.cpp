#include "ui/UOpenConf.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBinccImage.h"
#include "platform/Dialogs.h"
#include "ui/UFormParts.h"
#include "ui/UNew_Project.h"
#include "widgets/button/SbButton.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStringDecoder>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>


namespace {

constexpr int kBarHeight = 48;

// Upper case of the letters a to z only, as the comparison of names has always been.
QString AsciiUpper(const QString& s)
{
    QString u = s;
    for (QChar& c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return u;
}

struct TProjectFolder {
    QString Shown;
    QString Refusal;   // why it cannot be opened; empty when it can
};


// The folders in Dir, hidden ones left out, ordered by name regardless of case. Qt's own listing leaves out a name
// that is not UTF-8 (a Latin-1 "S\xFCd" from an unpacked archive): such a folder is listed all the same, its name
// shown as Latin-1, and refused by its own entry: it may show as the name of another. So is any name that the
// path made from the name shown would not reach, and one the New Configuration dialog refuses.
std::vector<TProjectFolder> Project_Folders(const QString& Dir)
{
    std::vector<TProjectFolder> folders;
    const QByteArray dir = QFile::encodeName(Dir);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.constData()), ::closedir);
    if (!listing)
        return folders;
    while (const dirent* entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        struct stat st {};
        if (name.startsWith('.') || ::stat((dir + '/' + name).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // A leading byte order mark is part of the name: skipped, the name led to the folder without it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        TProjectFolder folder{utf8(name), {}};
        if (utf8.hasError() || QFile::encodeName(folder.Shown) != name) {
            folder.Shown = QString::fromLatin1(name);
            folder.Refusal = Lang(208).arg(folder.Shown);
        } else if (const qsizetype at = First_Refused_Name_Char(folder.Shown); at >= 0) {
            folder.Refusal = Lang(209).arg(folder.Shown, Char_Name(folder.Shown, at));
        }
        folders.push_back(std::move(folder));
    }
    std::sort(folders.begin(), folders.end(), [](const TProjectFolder& A, const TProjectFolder& B) {
        const int folded = A.Shown.compare(B.Shown, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : A.Shown < B.Shown;
    });
    return folders;
}

} // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : TForm(parent)
{
    resize(377, 351);
    Set_Lang();
}

void TFOpenConf::Build_Controls()
{
    const TTitlePanel title = Make_Title_Panel(this, width());
    P_Title = title.Panel;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    Label1 = new QLabel(this);
    Label1->move(16, 58);
    ListBox1 = new QListWidget(this);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            Name_Conf = ListBox1->item(row)->text();
    });
    P_Button = Make_Button_Bar(this, width(), height(), kBarHeight);
    Btn_OK = Make_Bar_Button(P_Button, 60);
    Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
    // Enter and a double click on a project open it, as OK does.
    Btn_OK->SetDefault(true);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Btn_OK->Click(); });
    Btn_Cancel = Make_Bar_Button(P_Button, 207);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Cancel->SetCancel(true);   // Escape
    Set_Lang();
}

TFOpenConf::~TFOpenConf() = default;

void TFOpenConf::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    P_Title->resize(width(), P_Title->height());
    ListBox1->setGeometry(16, 78, width() - 32, height() - 78 - kBarHeight - 8);
    P_Button->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
}

void TFOpenConf::Set_Lang()
{
    SetCaption(Lang(200));
    if (!Built())
        return;
    L_SW_Desc->setText(Lang(201));
    Label1->setText(Lang(202));
    Label1->adjustSize();
    Btn_OK->SetCaption(Lang(203));
    Btn_Cancel->SetCaption(Lang(204));
    ListBox1->setToolTip(Lang(205));
    Btn_OK->setToolTip(Lang(206));
    Btn_Cancel->setToolTip(Lang(207));
}

void TFOpenConf::Load_Existing_Configuration()
{
    SL.clear();
    Refusals.clear();
    for (TProjectFolder& folder : Project_Folders(Projects_Dir)) {
        SL << folder.Shown;
        Refusals << folder.Refusal;
    }
}

void TFOpenConf::Btn_OKClick()
{
    const QString refusal = Refusals.value(ListBox1->currentRow());
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return;
    }
    SetModalResult(mrOk);
}

int TFOpenConf::Search_Open_Conf(const QString& Name) const
{
    const QString wanted = AsciiUpper(Name);
    for (int i = 0; i < SL.size(); ++i)
        if (AsciiUpper(SL[i]) == wanted)
            return i;
    return -1;
}

bool TFOpenConf::Has_Selection() const
{
    return ListBox1->currentRow() >= 0;
}

void TFOpenConf::FormShow()
{
    Load_Existing_Configuration();
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(SL);
    }
    const QString open = Project_Dir.isEmpty() ? QString() : Project_Dir.mid(Projects_Dir.length() + 1);
    const int found = Search_Open_Conf(open);
    if (found >= 0 || !SL.isEmpty())
        ListBox1->setCurrentRow(found >= 0 ? found : 0);
}
