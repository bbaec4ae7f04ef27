#include "app/LogServerCheck.h"
#include "app/TEinstellungen.h"
#include "app/TMainForm.h"
#include "config/IniFile.h"
#include "support/AppFixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using korvex::app::TEinstellungen;

namespace {

TEinstellungen& opened(StartedWindow& window) {
    TEinstellungen& dialog = window.form->SettingsDialog();
    dialog.show();
    return dialog;
}

std::string storedServer(const StartedWindow& window) {
    const QString path = window.ConfigFolder() + "main.ini";
    return korvex::config::TIniFile(path.toStdString(), "log").ReadString("Datenbank");
}

// A socket where a server would listen that takes connections and never answers: a server
// that hangs, as one behind a dropped route does.
class TSilentServer {
  public:
    explicit TSilentServer(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(),
                    std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(fd_, 4) == 0;
    }
    ~TSilentServer() { ::close(fd_); }
    bool Ok() const { return ok_; }

  private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

class LogServerPageTest : public QObject {
    Q_OBJECT
  private slots:
    void serverIsSavedButNeverAPassword_data();
    void serverIsSavedButNeverAPassword();
    void testingAServerThatDoesNotAnswerLeavesTheWindowFree();
};

void LogServerPageTest::serverIsSavedButNeverAPassword_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("saved");
    QTest::newRow("server") << "postgresql://korvex@halle3/korvex?sslmode=require" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("password") << "postgresql://korvex:geheim@halle3/korvex" << false;
    QTest::newRow("password parameter") << "postgresql://halle3/korvex?password=geheim" << false;
    QTest::newRow("no server") << "/mnt/share/korvex.sqlite" << false;
}

void LogServerPageTest::serverIsSavedButNeverAPassword() {
    QFETCH(QString, url);
    QFETCH(bool, saved);
    StartedWindow window;
    BoxAnswerer boxes;
    TEinstellungen& dialog = opened(window);
    child<QLineEdit>(dialog, "EDatenbank")->setText(url);
    QTest::mouseClick(child<QAbstractButton>(dialog, "Speichern"), Qt::LeftButton);
    QCOMPARE(storedServer(window), saved ? url.toStdString() : std::string());
    QCOMPARE(dialog.isVisible(), !saved);
    if (!saved) {
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(
            boxes.Texts.front().contains(url.contains("postgresql") ? ".pgpass" : "postgresql://"),
            qPrintable(boxes.Texts.front()));
    }
}

void LogServerPageTest::testingAServerThatDoesNotAnswerLeavesTheWindowFree() {
    StartedWindow window;
    TEinstellungen& dialog = opened(window);
    const QString folder = window.folder.path();
    const TSilentServer silent(folder + "/.s.PGSQL.5999");
    QVERIFY(silent.Ok());
    const QString url = "postgresql:///korvex?host=" + folder + "&port=5999&connect_timeout=2";
    child<QLineEdit>(dialog, "EDatenbank")->setText(url);
    auto* button = child<QAbstractButton>(dialog, "BVerbindung");
    auto* answer = child<QLabel>(dialog, "LVerbindung");
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 1000, "the click waited for the server");
    QVERIFY(!button->isEnabled());
    QVERIFY2(answer->text().contains("Verbinde mit"), qPrintable(answer->text()));
    // The worker ends before its answer reaches the window's thread: wait for the answer.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 15000);
    QVERIFY(!dialog.ServerCheck().Running());
    QVERIFY2(answer->text().startsWith(url) && answer->text().contains("keine Verbindung") &&
                 answer->text().contains(folder),
             qPrintable(answer->text()));
}

QTEST_MAIN(LogServerPageTest)
#include "LogServerPage_test.moc"
