// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 教師檢視: a teacher logs in to the class server and sees a class week by week, one row per
// pupil (time practised, answers, first-try accuracy, last practice, weakest radical keys and
// exercises), the characters the class misses most (made into a teacher's list for the class
// with one button), and any pupil's own 學習進度; the table goes out as CSV or on paper / PDF.
// The server's place comes from the machine's settings and may be changed here; the password is
// kept only when asked, and only in the desktop's keyring.
#include "core/MachineSettings.h"
#include "history/ClassView.h"
#include "windows/PasswordKeeper.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSettings;
class QSortFilterProxyModel;
class QSpinBox;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTableWidget;

class TeacherView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWeeksShown = 12;
    static constexpr int kMostMissed = 20;

    // `settings` keeps the server's place and the user name the teacher last used (may be null);
    // `keeper` the password when asked (may be null: no keeping at all).
    TeacherView(QWidget* parent, const ClassServerSettings& server, QSettings* settings,
                std::unique_ptr<PasswordKeeper> keeper);
    ~TeacherView() override;

    // Logs in with what the fields hold. The server is first tried on a thread of its own (one out
    // of reach takes seconds to give up, and the window must not freeze meanwhile); loggedIn()
    // says how it went, with the classes shown or the problem under the fields. False when
    // nothing was tried (no user name, or a try already under way).
    bool logIn();
    bool isLoggedIn() const { return view_ != nullptr; }
    // The day the weeks count back from; today unless a test sets it.
    void setToday(QDate today);
    // The class table as CSV (UTF-8, a header line).
    QByteArray classCsv() const;
    // Asks where through the prompter and writes classCsv() there.
    void exportCsv();
    // Asks for a printer (or a PDF file) through the prompter and prints the class table.
    void print();
    bool printTo(QPrinter& printer) const;
    // Makes the class's most-missed characters a teacher's list; the title is asked.
    void makeList();
    // Opens the selected pupil's 學習進度.
    void showPupilProgress();

signals:
    void classShown();
    void loggedIn(bool ok);

private:
    struct LoginCheck {
        bool open = false;
        bool accountRefused = false;
        QString error;
        QStringList classes;
    };
    void finishLogIn(const LoginCheck& check, const ClassServerSettings& server, const QString& user,
                     const QString& password);
    QWidget* buildLogin();
    QWidget* buildClass();
    void loadKeptPassword();
    void refreshClass();
    QDate chosenMonday() const;
    QString accountKey() const;
    ClassServerSettings serverFromFields() const;
    QString printedHtml() const;

    ClassServerSettings server_;
    QSettings* settings_;
    std::unique_ptr<PasswordKeeper> keeper_;
    std::unique_ptr<ClassView> view_;
    bool tryingLogin_ = false;
    QDate today_;
    QList<class_view::PupilWeek> pupils_;
    QList<class_view::ClassMissed> missed_;

    QStackedWidget* pages;
    QLineEdit *hostField, *databaseField, *userField, *passwordField;
    QSpinBox* portField;
    QComboBox* sslField;
    QCheckBox* rememberBox;
    QLabel* loginProblem;
    QPushButton* logInButton;
    QComboBox *classChooser, *weekChooser;
    QStandardItemModel* pupilModel;
    QSortFilterProxyModel* pupilOrder;
    QTableView* pupilTable;
    QTableWidget* missedTable;
    QPushButton *makeListButton, *progressButton, *csvButton, *printButton;
    QLabel* classProblem;
};
