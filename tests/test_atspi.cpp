// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader on Linux reads it: through AT-SPI, over the
// accessibility bus of a real session bus, from the registry down, by the
// same calls a screen reader makes (roles by name, names, descriptions, the
// Value interface). AtSpiChild runs where the AT-SPI bridge listens, started
// by AtSpi.AScreenReaderReadsTheWindow.
#include "support/ListenedFixture.h"
#include "support/Platform.h"

#include "StickPanel.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct Node {
    QString service;
    QString path;
};

// AT-SPI's roles by number, as a screen reader takes them (AtspiRole).
enum AtspiRole : unsigned {
    AtspiCheckBox = 7,
    AtspiImage = 27,
    AtspiPanel = 39,
    AtspiSlider = 51,
    AtspiStatusBar = 54,
};

struct Read {
    unsigned role;
    QString description;
    QString parent; // the name of the object it lies in
    Node node;
};

// A reader on the accessibility bus. The window answers on the same
// thread, so every call waits with the event loop running.
class Reader {
public:
    explicit Reader(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("tarnel-reader"))) {}
    ~Reader() { QDBusConnection::disconnectFromBus(QStringLiteral("tarnel-reader")); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool connected() const { return bus_.isConnected(); }

    QDBusMessage call(const Node& n, const char* interface, const char* method,
                      const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            n.service, n.path, QString::fromLatin1(interface), QString::fromLatin1(method));
        m.setArguments(args);
        // The call times out after 10 s, which also ends the wait.
        QDBusPendingCallWatcher watcher(bus_.asyncCall(m, 10000));
        if (!watcher.isFinished()) {
            QEventLoop loop;
            QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop,
                             &QEventLoop::quit);
            loop.exec();
        }
        return watcher.reply();
    }

    QVariant property(const Node& n, const char* interface, const char* name) {
        const QDBusMessage r = call(n, "org.freedesktop.DBus.Properties", "Get",
                                    {QString::fromLatin1(interface), QString::fromLatin1(name)});
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) {
            return {};
        }
        return r.arguments().first().value<QDBusVariant>().variant();
    }

    std::vector<Node> children(const Node& n) {
        std::vector<Node> found;
        const QDBusMessage r = call(n, "org.a11y.atspi.Accessible", "GetChildren");
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) {
            return found;
        }
        const QDBusArgument list = r.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Node child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.service >> path;
            list.endStructure();
            child.path = path.path();
            found.push_back(child);
        }
        list.endArray();
        return found;
    }

    // Every object under `n` by name, as a screen reader walking the tree
    // finds it.
    void walk(const Node& n, std::multimap<QString, Read>& into, const QString& parent = {},
              int depth = 0) {
        if (depth > 20) {
            return;
        }
        const QString name = property(n, "org.a11y.atspi.Accessible", "Name").toString();
        const QDBusMessage role = call(n, "org.a11y.atspi.Accessible", "GetRole");
        const unsigned roleNumber =
            role.arguments().isEmpty() ? 0 : role.arguments().first().toUInt();
        into.insert(
            {name,
             {roleNumber, property(n, "org.a11y.atspi.Accessible", "Description").toString(),
              parent, n}});
        for (const Node& child : children(n)) {
            walk(child, into, name, depth + 1);
        }
    }

private:
    QDBusConnection bus_;
};

// Started by AtSpi.AScreenReaderReadsTheWindow.
class AtSpiChild : public ListenedFixture {};

TEST_F(AtSpiChild, ReadsEveryPartOfTheWindowByItsName) {
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"));
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    ASSERT_TRUE(address.isValid()) << address.error().message().toStdString();
    Reader reader(address.value());
    ASSERT_TRUE(reader.connected());

    // The desktop's applications, as the registry lists them; this process
    // is the one whose window carries the panel's title.
    const Node desktop{QStringLiteral("org.a11y.atspi.Registry"),
                       QStringLiteral("/org/a11y/atspi/accessible/root")};
    std::multimap<QString, Read> read;
    QElapsedTimer waited;
    waited.start();
    while (read.find(QStringLiteral("Tarnel Control Panel")) == read.end() &&
           waited.elapsed() < 20000) {
        read.clear();
        for (const Node& app : reader.children(desktop)) {
            reader.walk(app, read);
        }
        if (read.find(QStringLiteral("Tarnel Control Panel")) == read.end()) {
            QTest::qWait(50);
        }
    }
    ASSERT_NE(read.find(QStringLiteral("Tarnel Control Panel")), read.end())
        << "the window is not on the bus";

    struct Expected {
        const char* name;
        AtspiRole role;
    };
    for (const Expected& e :
         {Expected{"TX1 (Primary)", AtspiPanel}, Expected{"TX2 (Secondary)", AtspiPanel},
          Expected{"AUX 2", AtspiSlider}, Expected{"TX1 left stick: Rudd and Thro", AtspiSlider},
          Expected{"TX2 right stick: Alrn and Elev", AtspiSlider},
          Expected{"Alrn servo", AtspiImage},
          Expected{"Signal flow from TX1 and TX2 to the servos", AtspiImage},
          Expected{"Tarnel logo", AtspiImage}, Expected{"  Disconnected", AtspiStatusBar}}) {
        SCOPED_TRACE(e.name);
        const auto found = read.equal_range(QString::fromLatin1(e.name));
        const auto withRole = std::count_if(
            found.first, found.second, [&e](const auto& r) { return r.second.role == e.role; });
        EXPECT_EQ(withRole, 1);
    }
    // TX1's and TX2's like controls are told apart by their groups.
    std::vector<std::string> gearGroups;
    const auto gears = read.equal_range(QStringLiteral("Gear"));
    for (auto r = gears.first; r != gears.second; ++r) {
        if (r->second.role == AtspiCheckBox) {
            gearGroups.push_back(r->second.parent.toStdString());
        }
    }
    std::sort(gearGroups.begin(), gearGroups.end());
    EXPECT_EQ(gearGroups,
              (std::vector<std::string>{" Mix Override ", "TX1 (Primary)", "TX2 (Secondary)"}));
    EXPECT_EQ(read.find(QStringLiteral("  Disconnected"))->second.description.toStdString(),
              ExpectedNoDeviceHint);
    EXPECT_EQ(read.find(QStringLiteral("Signal flow from TX1 and TX2 to the servos"))
                  ->second.description.toStdString(),
              "Mixed from TX1 and TX2: Alrn, Elev, Thro, Rudd, Gear, AUX1. From TX1 alone: none.");

    // A key moves the stick; its value follows on the bus.
    const Node stick = read.find(QStringLiteral("TX1 right stick: Alrn and Elev"))->second.node;
    EXPECT_EQ(reader.property(stick, "org.a11y.atspi.Value", "CurrentValue").toDouble(), 0.0);
    QTest::keyPress(ui().ae1Panel, Qt::Key_Up);
    EXPECT_EQ(reader.property(stick, "org.a11y.atspi.Value", "CurrentValue").toDouble(), 168.0);
    EXPECT_EQ(reader.property(stick, "org.a11y.atspi.Value", "MaximumValue").toDouble(), 6420.0);
    QTest::keyRelease(ui().ae1Panel, Qt::Key_Up);
}

TEST(AtSpi, AScreenReaderReadsTheWindow) {
    RunWhereAssistiveTechnologyListens(QStringLiteral("AtSpiChild.*"), 1);
}

} // namespace
