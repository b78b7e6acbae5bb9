/*
 * Shows the program's name, version and disclaimer, and draws the program icon in code instead of
 * loading a picture. Its one longer task is starting the system information program: StartSysInfo
 * asks GetKeyValue for a path in the registry and hands it to a program starter, or shows a
 * message. Registry and starter come from the context when it supplies them; otherwise the dialog
 * makes its own on first use and keeps them until it is destroyed.
 */
#include "files/about.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "files/file_widgets.h"
#include "files/help_about.h"
#include "files/slideshow.h"
#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "platform/modal.h"
#include "platform/prompts.h"

namespace {

// Sizes and positions are in layout units, which px_int turns into pixels; the separator lines
// below, 15 units apart, are one pixel apart.
constexpr int dialog_width = 5730;
constexpr int dialog_height = 3060;

// Room for a value, as a registry query gives it.
constexpr qsizetype value_buffer_bytes = 1024;

const QString sysinfo_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString sysinfo_value = QStringLiteral("PATH");
const QString sysinfo_location_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString sysinfo_location_value = QStringLiteral("MSINFO");
const QString sysinfo_program = QStringLiteral("MSINFO32.EXE");

QFrame* line(QWidget* parent, const char* name, const QColor& colour, double top)
{
    auto* l = place(new QFrame(parent), name, 120, top, dialog_width - 240, 15);
    // A plain QFrame lets its parent's background show through; with this set, it is filled with
    // the Window colour chosen below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

} // namespace

QPixmap spanlox_icon(int pixels)
{
    QPixmap icon(pixels, pixels);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are drawn on a 32 by 32 grid. At 48 pixels the scale is 1.5, so the beam,
    // from x = 2 to 30, covers pixels 3 to 45. The divisor is 32.0 because whole-number division
    // would give 0 for sizes under 32.
    p.scale(pixels / 32.0, pixels / 32.0);
    // The load: an arrow down onto the middle of the beam.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(16, 3), QPointF(16, 13));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(12, 11), QPointF(20, 11), QPointF(16, 16)}));
    // The beam.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 110, 170));
    p.drawRect(QRectF(2, 16, 28, 5));
    // Its two supports, red as on the Loading Screen.
    p.setBrush(QColor(200, 0, 0));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.drawPolygon(QPolygonF({QPointF(5, 21), QPointF(1.5, 28), QPointF(8.5, 28)}));
    p.drawPolygon(QPolygonF({QPointF(27, 21), QPointF(23.5, 28), QPointF(30.5, 28)}));
    return icon;
}

About::About(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("About"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Spanlox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(dialog_font());
    setFixedSize(px_int(dialog_width), px_int(dialog_height));

    picIcon = place(new QLabel(this), "picIcon", 240, 240, 720, 720);
    picIcon->setPixmap(spanlox_icon(px_int(720)));
    // QLabel has no double-click signal, so the dialog watches the label's events in eventFilter.
    picIcon->installEventFilter(this);

    lblTitle2 =
        place(new QLabel(QStringLiteral("Spanlox Beam Analysis Tool"), this), "lblTitle2", 1200, 240, 4300, 480);
    QFont title = lblTitle2->font();
    title.setPointSize(12);
    title.setBold(true);
    lblTitle2->setFont(title);
    lblVersion2 = place(new QLabel(QStringLiteral("Version %1").arg(QString::fromLatin1(spanlox_version)), this),
                        "lblVersion2", 1200, 780, 4300, 255);
    Label1 = place(new QLabel(QStringLiteral("Released %1").arg(QString::fromLatin1(spanlox_release_date)), this),
                   "Label1", 1200, 1035, 4300, 255);

    // An etched separator: a white line one pixel below a grey one.
    Line1_1 = line(this, "Line1(1)", QColor(128, 128, 128), 1560);
    Line1_0 = line(this, "Line1(0)", Qt::white, 1575);

    lblDisclaimer = place(new QLabel(QStringLiteral("Spanlox is a quick design check for students and engineers, "
                                                    "not a rigorous structural analysis. No guarantee is given of "
                                                    "the accuracy of its results; check them before you rely on "
                                                    "them."),
                                     this),
                          "lblDisclaimer", 240, 1740, 3840, 1080);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4260, 1740, 1245, 420);
    cmdOK->setDefault(true);
    cmdSysInfo = place(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo", 4260, 2280, 1245, 420);

    connect(cmdOK, &QPushButton::clicked, this, &About::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &About::cmdSysInfo_Click);
    Form_Load();
}

About::~About() = default;

void About::Form_Load()
{
    const Model& m = ctx_.model;
    // Centres in layout units before converting: a work area 15360 wide puts the left edge at 7680
    // - 2865 = 4815 units.
    move(px_int(m.work_area_width / 2.0 - dialog_width / 2.0), px_int(m.work_area_height / 2.0 - dialog_height / 2.0));
}

bool About::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picIcon && event->type() == QEvent::MouseButtonDblClick) {
        picIcon_DblClick();
        // True stops the event here, so the label does not handle the double-click as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void About::keyPressEvent(QKeyEvent* event)
{
    // OK is the cancel button as well as the default one.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape runs cmdOK_Click; QDialog's own handling would reject
        // the dialog without it.
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void About::cmdOK_Click() { show_help_about(ctx_, QString(), 4); }

void About::cmdSysInfo_Click() { StartSysInfo(); }

void About::picIcon_DblClick() { ctx_.modal.run(new slideshow(this)); }

Registry& About::registry()
{
    // A registry in the context takes precedence and is not owned here. The fallback is created at
    // the first call and reused, so the returned reference stays valid as long as the dialog.
    // programs() follows the same pattern.
    if (ctx_.registry) return *ctx_.registry;
    if (!own_registry_) own_registry_ = std::make_unique<IniRegistry>();
    return *own_registry_;
}

ProgramStarter& About::programs()
{
    if (ctx_.programs) return *ctx_.programs;
    if (!own_programs_) own_programs_ = std::make_unique<DetachedProgramStarter>();
    return *own_programs_;
}

void About::StartSysInfo()
{
    QString path;
    // The folder lookup below runs only when this value cannot be read. A path that is read but
    // does not start goes straight to the message, without trying the second key.
    if (GetKeyValue(RegistryRoot::local_machine, sysinfo_key, sysinfo_value, path)) {
        // Started as read, without looking for the file first.
        if (programs().start(path)) return;
    } else if (GetKeyValue(RegistryRoot::local_machine, sysinfo_location_key, sysinfo_location_value, path)) {
        const QString program = path + QLatin1Char('/') + sysinfo_program;
        // file_exists matches files only, and by exact case, so a folder of this name or another
        // spelling leads to the message.
        if (file_exists(program) && programs().start(program)) return;
    }
    ctx_.prompts.message(QStringLiteral("System Information Is Unavailable At This Time"));
}

bool About::GetKeyValue(RegistryRoot root, const QString& key_name, const QString& value_name, QString& result)
{
    RegistryValue value;
    if (registry().query(root, key_name, value_name, value_buffer_bytes, value) != RegistryStatus::ok) {
        result.clear();
        return false;
    }
    QByteArray bytes = value.data;
    // Drops one closing zero byte, the terminator of a string. This happens before the type is
    // looked at, so a number whose last byte is 0 arrives below one byte short.
    if (!bytes.isEmpty() && bytes.back() == '\0') bytes.chop(1);
    if (value.type == registry_string) {
        result = QString::fromUtf8(bytes);
    } else if (value.type == registry_dword) {
        // Least significant byte first; a dropped trailing zero was a high
        // byte of 0.
        std::uint32_t n = 0;
        // Bytes 2C 01 00 00 arrive as 2C 01 00 and give 44 + 1 * 256 = 300. The limit of four
        // bytes keeps the shift below 32, beyond which it is undefined. The cast to unsigned char
        // matters for bytes from 80 up: where char is signed, they would extend into the higher
        // bits and spoil the number.
        for (qsizetype i = 0; i < bytes.size() && i < 4; ++i)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        result = QString::number(n);
    }
    return true;
}
