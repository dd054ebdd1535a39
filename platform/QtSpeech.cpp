// Read-aloud through Qt TextToSpeech (speech-dispatcher) and the screen reader's sign on the accessibility bus.
#include "platform/QtSpeech.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// A bus that does not answer must not hold up a child's turn for long.
constexpr int BusTimeoutMs = 250;
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

std::optional<QVariant> Answer(QDBusConnection& bus, const QDBusMessage& call) {
    const QDBusMessage reply = bus.call(call, QDBus::Block, BusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().front();
}

// A property's value as a plain variant (a reply to Get carries it wrapped once more).
QVariant Unwrapped(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) {
        return value.value<QDBusVariant>().variant();
    }
    return value;
}

std::optional<QVariant> Property(QDBusConnection& bus, const QString& service, const QString& path,
                                 const QString& interface, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, PropertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    const std::optional<QVariant> value = Answer(bus, call);
    return value ? std::optional<QVariant>(Unwrapped(*value)) : std::nullopt;
}

struct TAccessibleRef {
    QString Service;
    QString Path;
};

std::vector<TAccessibleRef> DesktopChildren(QDBusConnection& bus) {
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                             QStringLiteral("/org/a11y/atspi/accessible/root"),
                                                             AccessibleInterface, QStringLiteral("GetChildren"));
    const std::optional<QVariant> value = Answer(bus, call);
    std::vector<TAccessibleRef> children;
    if (!value || !value->canConvert<QDBusArgument>()) {
        return children;
    }
    const QDBusArgument list = value->value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        TAccessibleRef child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.Service >> path;
        list.endStructure();
        child.Path = path.path();
        children.push_back(child);
    }
    list.endArray();
    return children;
}

long long ProcessOf(QDBusConnection& bus, const QString& service) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    call << service;
    const std::optional<QVariant> pid = Answer(bus, call);
    return pid ? pid->toLongLong() : -1;
}

} // namespace

bool ScreenReaderOnAccessibilityBus(long long ownPid) {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        return false;
    }
    const QString launcher = QStringLiteral("org.a11y.Bus");
    const QString launcherPath = QStringLiteral("/org/a11y/bus");
    if (const auto enabled = Property(session, launcher, launcherPath, QStringLiteral("org.a11y.Status"),
                                      QStringLiteral("ScreenReaderEnabled"));
        enabled && enabled->toBool()) {
        return true;
    }
    const std::optional<QVariant> address =
        Answer(session, QDBusMessage::createMethodCall(launcher, launcherPath, launcher, QStringLiteral("GetAddress")));
    if (!address || address->toString().isEmpty()) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address->toString(), QStringLiteral("tafolo-a11y-probe"));
    if (!bus.isConnected()) {
        return false;
    }
    // Only the registry and the bus daemon are asked, never an application: Orca may be waiting for an answer
    // of this very thread, and each would wait for the other until the timeout.
    for (const TAccessibleRef& child : DesktopChildren(bus)) {
        const long long pid = ProcessOf(bus, child.Service);
        if (pid <= 0 || pid == ownPid) {
            continue;
        }
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "orca") {
            return true;
        }
    }
    return false;
}

TQtSpeech::TQtSpeech() = default;
TQtSpeech::~TQtSpeech() = default;

bool TQtSpeech::ScreenReaderRunning() {
    return ScreenReaderOnAccessibilityBus(QCoreApplication::applicationPid());
}

bool TQtSpeech::Available() {
    if (!Tried) {
        Tried = true;
        const QString engine = QStringLiteral("speechd");
        if (QTextToSpeech::availableEngines().contains(engine)) {
            Voice = std::make_unique<QTextToSpeech>(engine);
            if (Voice->state() == QTextToSpeech::Error) {
                Voice.reset();
            }
        }
        if (Voice) {
            // A German voice: the one of the German locale, else any German one (a school may install others).
            const QLocale german(QLocale::German, QLocale::Germany);
            Voice->setLocale(german);
            if (Voice->locale().language() != QLocale::German) {
                for (const QLocale& locale : Voice->availableLocales()) {
                    if (locale.language() == QLocale::German) {
                        Voice->setLocale(locale);
                        break;
                    }
                }
            }
        }
    }
    return Voice != nullptr && Voice->state() != QTextToSpeech::Error;
}

bool TQtSpeech::Say(const QString& text, double rate) {
    if (!Available()) {
        return false;
    }
    if (std::abs(Voice->rate() - rate) > 1e-6) {
        Voice->setRate(rate);
    }
    Voice->say(text);
    Note(QStringLiteral("gesagt"), text);
    return true;
}

void TQtSpeech::Note(const QString& what, const QString& text) {
    static const QString path = qEnvironmentVariable("TAFOLO_SPEECH_LOG");
    if (path.isEmpty()) {
        return;
    }
    const long long micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log.write(QStringLiteral("%1 %2 %3\n").arg(micros).arg(what, text).toUtf8());
    }
}

namespace {
TSpeech* Installed = nullptr;
TSpokenForm InstalledForm = nullptr;
} // namespace

void SetSpokenForm(TSpokenForm form) {
    InstalledForm = form;
}

QString SpokenForm(const QString& text) {
    return InstalledForm == nullptr ? text : InstalledForm(text);
}

TSpeech& TheSpeech() {
    if (Installed == nullptr) {
        static TQtSpeech real;
        return real;
    }
    return *Installed;
}

void SetSpeech(TSpeech* speech) {
    Installed = speech;
}
