// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/TeacherView.h"

#include "core/Big5.h"
#include "core/Grading.h"
#include "history/Csv.h"
#include "windows/PasswordKeeper.h"
#include "windows/ProgressWindow.h"
#include "windows/Printout.h"
#include "windows/Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>

using namespace class_view;

namespace {

// The order is shared by kHeaders, rowTexts() and the sort values in refreshClass(): a column
// added or moved here must be added or moved in all of them.
enum Column { Number, Name, Minutes, Answers, Accuracy, Last, WeakKeys, WeakExercises, ColumnCount };
const char* const kHeaders[] = {"座號", "姓名", "本週分鐘", "本週作答", "首答正確率", "上次練習", "最弱字根", "最弱練習"};
// The value a column sorts by, beside the text it shows.
constexpr int kSortRole = Qt::UserRole + 1;

// A negative time means the pupil has not practised.
QString lastText(qint64 ms) {
    return ms < 0 ? QStringLiteral("未練習") : QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy/M/d HH:mm"));
}
// With no questions there is no share to show and nothing to divide by, so a dash stands there; 7
// of 9 gives 78%.
QString percent(int known, int questions) {
    return questions ? QStringLiteral("%1%").arg(qRound(100.0 * known / questions)) : QStringLiteral("—");
}
// Each key is written as its letter followed by the radical it types, decoded from Big5.
QString keysText(const QList<LetterMisses>& letters) {
    QStringList parts;
    for (const LetterMisses& l : letters)
        parts << QString(QLatin1Char(l.letter)) + big5::decode(radicalOf(l.letter));
    return parts.join(QStringLiteral("、"));
}
QString exercisesText(const QList<ExerciseAccuracy>& exercises) {
    QStringList parts;
    for (const ExerciseAccuracy& e : exercises) {
        QString name = exerciseName(e.exercise);
        // An exercise without a name is shown by its number.
        if (name.isEmpty()) name = QStringLiteral("練習 %1").arg(e.exercise);
        parts << QStringLiteral("%1（%2）").arg(name, percent(e.known, e.questions));
    }
    return parts.join(QStringLiteral("、"));
}
// One pupil's texts in Column order, used by the table, the CSV file and the printout, so the
// three agree wherever classCsv() does not replace a field.
QStringList rowTexts(const PupilWeek& p) {
    return {p.number,
            p.name,
            QString::number(p.minutes()),
            QString::number(p.answers),
            percent(p.known, p.questions),
            lastText(p.lastAt),
            keysText(p.weakLetters),
            exercisesText(p.weakExercises)};
}

}  // namespace

// The two pages are built once, login at index 0 and class at index 1, which is the index
// finishLogIn() switches to. The fields must exist before loadKeptPassword() reads them.
TeacherView::TeacherView(QWidget* parent, const ClassServerSettings& server, QSettings* settings,
                         std::unique_ptr<PasswordKeeper> keeper)
    : QDialog(parent), server_(server), settings_(settings), keeper_(std::move(keeper)), today_(QDate::currentDate()) {
    setObjectName(QStringLiteral("teacherView"));
    setWindowTitle(QStringLiteral("教師檢視"));
    // Wide enough for the pupils' table beside the class's missed characters, but never larger
    // than the screen it opens on (a lab's 1024 × 768 included), with room left for the frame.
    QSize size(1100, 640);
    // On a screen with 1024 × 768 free, the limit is 984 × 688 and the window opens at 984 × 640.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
    resize(size);
    auto* layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    pages->addWidget(buildLogin());
    pages->addWidget(buildClass());
    layout->addWidget(pages);
    loadKeptPassword();
    // The place is usually the machine's already: the teacher starts at their name.
    (userField->text().isEmpty() ? userField : passwordField)->setFocus();
}

TeacherView::~TeacherView() {
    // Closed while a login was being tried: the busy cursor goes with the window.
    if (tryingLogin_) QApplication::restoreOverrideCursor();
}

QWidget* TeacherView::buildLogin() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loginPage"));
    auto* form = new QFormLayout;
    auto named = [](QWidget* w, const char* object, const QString& accessible) {
        w->setObjectName(QLatin1String(object));
        w->setAccessibleName(accessible);
        return w;
    };
    // What the teacher changed last time goes before the machine's own settings.
    auto kept = [&](const char* key, const QVariant& fallback) {
        return settings_ ? settings_->value(QStringLiteral("teacher_view/") + QLatin1String(key), fallback) : fallback;
    };
    hostField = new QLineEdit(kept("host", server_.host).toString());
    portField = new QSpinBox;
    // The range comes before the value, because a spin box cuts a value to the range it has at
    // that moment, and its default range ends at 99.
    portField->setRange(1, 65535);
    portField->setValue(kept("port", server_.port).toInt());
    databaseField = new QLineEdit(kept("database", server_.database.isEmpty() ? QStringLiteral("quarb16") : server_.database).toString());
    sslField = new QComboBox;
    sslField->addItems({QStringLiteral("prefer"), QStringLiteral("require"), QStringLiteral("verify-ca"),
                        QStringLiteral("verify-full"), QStringLiteral("allow"), QStringLiteral("disable")});
    const QString ssl = kept("sslmode", server_.sslMode.isEmpty() ? QStringLiteral("prefer") : server_.sslMode).toString();
    // findText() gives -1 for a mode that is not in the list; the first entry, prefer, is used
    // then.
    sslField->setCurrentIndex(std::max(0, sslField->findText(ssl)));
    userField = new QLineEdit(kept("user", QString()).toString());
    // The password never goes into settings_: it is filled from the keeper or typed.
    passwordField = new QLineEdit;
    passwordField->setEchoMode(QLineEdit::Password);
    rememberBox = new QCheckBox(QStringLiteral("記住密碼[&R]"));
    rememberBox->setChecked(kept("remember", false).toBool());
    // With no keeper there is nowhere to put a password, so the box cannot be changed; the code
    // that loads and saves checks keeper_ as well.
    rememberBox->setEnabled(keeper_ != nullptr);
    form->addRow(QStringLiteral("伺服器[&H]："), named(hostField, "hostField", QStringLiteral("伺服器")));
    form->addRow(QStringLiteral("連接埠[&O]："), named(portField, "portField", QStringLiteral("連接埠")));
    form->addRow(QStringLiteral("資料庫[&D]："), named(databaseField, "databaseField", QStringLiteral("資料庫")));
    form->addRow(QStringLiteral("加密連線[&S]："), named(sslField, "sslField", QStringLiteral("加密連線")));
    form->addRow(QStringLiteral("使用者名稱[&U]："), named(userField, "userField", QStringLiteral("使用者名稱")));
    form->addRow(QStringLiteral("密碼[&P]："), named(passwordField, "passwordField", QStringLiteral("密碼")));
    form->addRow(QString(), named(rememberBox, "rememberBox", QStringLiteral("記住密碼")));
    loginProblem = new QLabel;
    loginProblem->setObjectName(QStringLiteral("loginProblem"));
    loginProblem->setWordWrap(true);
    loginProblem->setStyleSheet(QStringLiteral("color: #a00000"));
    loginProblem->hide();
    logInButton = new QPushButton(QStringLiteral("登入[&L]"));
    named(logInButton, "logInButton", QStringLiteral("登入"));
    // Enter in any of the fields logs in.
    logInButton->setDefault(true);
    connect(logInButton, &QPushButton::clicked, this, &TeacherView::logIn);
    auto* intro = new QLabel(QStringLiteral("請用老師的帳號登入班級伺服器。"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(intro);
    column->addLayout(form);
    column->addWidget(loginProblem);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(logInButton);
    column->addLayout(row);
    column->addStretch(2);
    return page;
}

QWidget* TeacherView::buildClass() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("classPage"));
    auto* column = new QVBoxLayout(page);
    auto* choosers = new QHBoxLayout;
    classChooser = new QComboBox;
    classChooser->setObjectName(QStringLiteral("classChooser"));
    classChooser->setAccessibleName(QStringLiteral("班級"));
    weekChooser = new QComboBox;
    weekChooser->setObjectName(QStringLiteral("weekChooser"));
    weekChooser->setAccessibleName(QStringLiteral("週次"));
    auto* classCaption = new QLabel(QStringLiteral("班級[&C]："));
    classCaption->setBuddy(classChooser);
    auto* weekCaption = new QLabel(QStringLiteral("週次[&W]："));
    weekCaption->setBuddy(weekChooser);
    choosers->addWidget(classCaption);
    choosers->addWidget(classChooser, 1);
    choosers->addWidget(weekCaption);
    choosers->addWidget(weekChooser, 1);
    column->addLayout(choosers);

    pupilModel = new QStandardItemModel(0, ColumnCount, this);
    for (int c = 0; c < ColumnCount; ++c) pupilModel->setHorizontalHeaderItem(c, new QStandardItem(QString::fromUtf8(kHeaders[c])));
    // Sorting happens in this proxy only. The rows of pupilModel stay in the order of pupils_, and
    // a row of the table must be mapped back before it is used as one of the model's.
    pupilOrder = new QSortFilterProxyModel(this);
    pupilOrder->setSourceModel(pupilModel);
    // Comparing the shown texts would put "10" before "9"; the values under this role compare as
    // numbers where they are numbers.
    pupilOrder->setSortRole(kSortRole);
    pupilTable = new QTableView;
    pupilTable->setObjectName(QStringLiteral("pupilTable"));
    pupilTable->setAccessibleName(QStringLiteral("全班這一週的練習"));
    pupilTable->setModel(pupilOrder);
    pupilTable->setSortingEnabled(true);
    pupilTable->sortByColumn(Number, Qt::AscendingOrder);
    pupilTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pupilTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pupilTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pupilTable->verticalHeader()->hide();
    pupilTable->horizontalHeader()->setStretchLastSection(true);
    // Activating a row does the same as the progress button.
    connect(pupilTable, &QTableView::activated, this, &TeacherView::showPupilProgress);

    missedTable = new QTableWidget(0, 3);
    missedTable->setObjectName(QStringLiteral("missedTable"));
    missedTable->setAccessibleName(QStringLiteral("全班最常錯的字"));
    missedTable->setHorizontalHeaderLabels({QStringLiteral("字"), QStringLiteral("錯幾次"), QStringLiteral("幾人錯")});
    missedTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    missedTable->verticalHeader()->hide();
    missedTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    makeListButton = new QPushButton(QStringLiteral("做成老師的練習"));
    makeListButton->setObjectName(QStringLiteral("makeListButton"));
    makeListButton->setAccessibleName(QStringLiteral("做成老師的練習"));
    connect(makeListButton, &QPushButton::clicked, this, &TeacherView::makeList);
    auto* missedSide = new QWidget;
    auto* missedColumn = new QVBoxLayout(missedSide);
    missedColumn->setContentsMargins(0, 0, 0, 0);
    missedColumn->addWidget(new QLabel(QStringLiteral("全班最常錯的字")));
    missedColumn->addWidget(missedTable, 1);
    missedColumn->addWidget(makeListButton);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(pupilTable);
    split->addWidget(missedSide);
    // Extra width is shared three to one in favour of the pupils' table.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);

    classProblem = new QLabel;
    classProblem->setObjectName(QStringLiteral("classProblem"));
    classProblem->setWordWrap(true);
    classProblem->hide();
    column->addWidget(classProblem);

    progressButton = new QPushButton(QStringLiteral("學習進度[&G]"));
    progressButton->setObjectName(QStringLiteral("progressButton"));
    connect(progressButton, &QPushButton::clicked, this, &TeacherView::showPupilProgress);
    csvButton = new QPushButton(QStringLiteral("匯出 CSV[&E]…"));
    csvButton->setObjectName(QStringLiteral("csvButton"));
    connect(csvButton, &QPushButton::clicked, this, &TeacherView::exportCsv);
    printButton = new QPushButton(QStringLiteral("列印／存成 PDF[&T]…"));
    printButton->setObjectName(QStringLiteral("printButton"));
    connect(printButton, &QPushButton::clicked, this, &TeacherView::print);
    auto* closeButton = new QPushButton(QStringLiteral("關閉"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {progressButton, csvButton, printButton}) {
        // Otherwise a push button in a dialog becomes the default one when it has the focus, and
        // Enter would set it off.
        b->setAutoDefault(false);
        // The part before the bracket, without the shortcut: "學習進度[&G]" is read out as "學習進度".
        b->setAccessibleName(b->text().section(QLatin1Char('['), 0, 0));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    column->addLayout(buttons);

    // Either choice reloads everything. Code that fills these boxes blocks their signals and
    // refreshes once afterwards, since each change of the current entry would otherwise query the
    // server.
    connect(classChooser, &QComboBox::currentIndexChanged, this, &TeacherView::refreshClass);
    connect(weekChooser, &QComboBox::currentIndexChanged, this, &TeacherView::refreshClass);
    return page;
}

// The name a password is kept under. It holds the user, host, port and database, as in
// user@host:5432/database, so the same user name on two servers has two separate passwords.
QString TeacherView::accountKey() const {
    return QStringLiteral("%1@%2:%3/%4").arg(userField->text(), hostField->text()).arg(portField->value()).arg(databaseField->text());
}

void TeacherView::loadKeptPassword() {
    if (!keeper_ || !rememberBox->isChecked() || userField->text().isEmpty()) return;
    // The keeper may answer after the window has closed, so the callback goes through a guarded
    // pointer.
    QPointer<TeacherView> self(this);
    const QString account = accountKey();
    keeper_->load(account, [self, account](std::optional<QString> password) {
        // Only when the fields still name that account and nothing was typed meanwhile.
        if (self && password && self->accountKey() == account && self->passwordField->text().isEmpty())
            self->passwordField->setText(*password);
    });
}

ClassServerSettings TeacherView::serverFromFields() const {
    // Starting from a copy keeps the settings that have no field on the login page, such as the
    // class name.
    ClassServerSettings s = server_;
    s.host = hostField->text().trimmed();
    s.port = portField->value();
    s.database = databaseField->text().trimmed();
    s.sslMode = sslField->currentText();
    return s;
}

// Before login only the date is remembered; finishLogIn() calls this again once there is a
// connection. Refilling the list makes its first entry, the current week, the chosen one.
void TeacherView::setToday(QDate today) {
    today_ = today;
    if (isLoggedIn()) {
        // Clearing and the first addItem() both change the current entry; with the signals blocked
        // the class is loaded just once, by the call below.
        const QSignalBlocker block(weekChooser);
        weekChooser->clear();
        const QDate monday = mondayOf(today_);
        for (int w = 0; w < kWeeksShown; ++w) {
            // The Monday itself is kept as the entry's data for chosenMonday(), so the caption is
            // never parsed. For w = 2 it lies 14 days back and reads "2 週前".
            const QDate m = monday.addDays(-7 * w);
            const QString name = w == 0 ? QStringLiteral("本週") : w == 1 ? QStringLiteral("上週") : QStringLiteral("%1 週前").arg(w);
            weekChooser->addItem(QStringLiteral("%1（%2 起）").arg(name, m.toString(QStringLiteral("M/d"))), m);
        }
        refreshClass();
    }
}

// Starts an attempt and returns at once. True means only that the attempt is under way; the
// outcome comes later through loggedIn. The connection is tried on a worker thread so that a slow
// or silent server does not freeze the window.
bool TeacherView::logIn() {
    if (tryingLogin_) return false;
    loginProblem->hide();
    if (userField->text().trimmed().isEmpty()) {
        loginProblem->setText(QStringLiteral("請輸入使用者名稱。"));
        loginProblem->show();
        userField->setFocus();
        return false;
    }
    // Also tells the destructor that a busy cursor is set, so the flag and the cursor must be
    // changed together.
    tryingLogin_ = true;
    logInButton->setEnabled(false);
    loginProblem->setText(QStringLiteral("正在連線到班級伺服器……"));
    // The same label carries progress and problems: the red is taken off for the waiting text and
    // put back by finishLogIn().
    loginProblem->setStyleSheet(QString());
    loginProblem->show();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The fields are read here because widgets may be used only on the GUI thread; the worker gets
    // copies.
    const ClassServerSettings server = serverFromFields();
    const QString user = userField->text().trimmed();
    const QString password = passwordField->text();
    // The counter is shared by all windows of the process, so an attempt never reuses the
    // connection name of an earlier one whose worker may still be running.
    static std::atomic<int> serial{0};
    const QString connection = QStringLiteral("quarb16-teacher-check-%1").arg(serial.fetch_add(1));
    QPointer<TeacherView> self(this);
    QThread* worker = QThread::create([self, server, user, password, connection] {
        LoginCheck check;
        {
            // The inner block destroys this view on the thread that made it, before the result is
            // posted. Only the plain values in check leave the worker.
            ClassView view(server, user, password, connection);
            check.open = view.isOpen();
            if (check.open) check.classes = view.classes();
            check.error = view.error();
            check.accountRefused = view.accountRefused();
        }
        // Posted to the application object, which outlives the dialog, so this runs on the GUI
        // thread. The window is destroyed there too, and cannot vanish between the test of self
        // and the call.
        QMetaObject::invokeMethod(qApp, [self, check, server, user, password] {
            if (self) self->finishLogIn(check, server, user, password);
        }, Qt::QueuedConnection);
    });
    // The thread object has no parent and deletes itself when done, so closing the dialog neither
    // stops it nor waits for it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    return true;
}

// Runs on the GUI thread with the worker's result. It either stays on the login page with a reason
// or stores the settings, takes over the connection and shows the class page; loggedIn is sent in
// both cases, after the window is in its final state.
void TeacherView::finishLogIn(const LoginCheck& check, const ClassServerSettings& server, const QString& user,
                              const QString& password) {
    // Cleared together with the cursor, so the destructor does not restore the cursor a second
    // time.
    tryingLogin_ = false;
    QApplication::restoreOverrideCursor();
    logInButton->setEnabled(true);
    loginProblem->setStyleSheet(QStringLiteral("color: #a00000"));
    loginProblem->hide();
    // The server answered: the window's own connection is made here, on the thread that uses it.
    std::unique_ptr<ClassView> view;
    QStringList classes = check.classes;
    QString problem = check.error;
    bool refused = check.accountRefused;
    // This connection blocks the window while it is made, so it is tried only after the worker has
    // reached the server with the same details.
    if (check.open && problem.isEmpty()) {
        view = std::make_unique<ClassView>(server, user, password,
                                           QStringLiteral("quarb16-teacher-%1").arg(quintptr(this)));
        // The second connection can fail though the first succeeded; its error then takes the
        // place of the worker's.
        if (!view->isOpen() || !view->error().isEmpty()) {
            problem = view->error();
            refused = view->accountRefused();
        }
    }
    // view is still null when the worker's check did not open or reported an error. If no reason
    // came with it, a general sentence is shown.
    if (!problem.isEmpty() || !view) {
        loginProblem->setText(problem.isEmpty() ? QStringLiteral("連不上班級伺服器。") : problem);
        loginProblem->show();
        // Only a refused account puts the teacher back in the password, selected so that typing
        // replaces it. For other failures the focus is left alone.
        if (refused) {
            passwordField->selectAll();
            passwordField->setFocus();
        }
        emit loggedIn(false);
        return;
    }
    // Written only after a successful login, so a mistyped host does not replace the one that
    // worked.
    if (settings_) {
        settings_->setValue(QStringLiteral("teacher_view/host"), hostField->text().trimmed());
        settings_->setValue(QStringLiteral("teacher_view/port"), portField->value());
        settings_->setValue(QStringLiteral("teacher_view/database"), databaseField->text().trimmed());
        settings_->setValue(QStringLiteral("teacher_view/sslmode"), sslField->currentText());
        settings_->setValue(QStringLiteral("teacher_view/user"), userField->text().trimmed());
        settings_->setValue(QStringLiteral("teacher_view/remember"), rememberBox->isChecked());
    }
    if (keeper_) {
        // An unticked box also removes a password kept earlier for this account. A keeper that
        // cannot save does not undo the login: the reason is only shown on the class page.
        if (rememberBox->isChecked()) {
            // The answer may come after the window is gone, and the label with it.
            QPointer<QLabel> note(classProblem);
            keeper_->save(accountKey(), passwordField->text(), [note](const QString& why) {
                if (note && !why.isEmpty()) {
                    note->setText(QStringLiteral("密碼沒有記住（桌面的鑰匙圈不能用：%1）。").arg(why));
                    note->show();
                }
            });
        } else {
            keeper_->forget(accountKey());
        }
    }
    // From here on the methods that test view_ do their work.
    view_ = std::move(view);
    {
        // No refresh while the classes are filled in: the week list is still to come, and
        // setToday() below loads the class once both are ready.
        const QSignalBlocker block(classChooser);
        classChooser->clear();
        classChooser->addItems(classes);
        // The class this machine delivers for, when the teacher teaches it, comes first.
        if (const int mine = int(classes.indexOf(server_.className)); mine >= 0) classChooser->setCurrentIndex(mine);
    }
    pages->setCurrentIndex(1);
    if (classes.isEmpty()) {
        // Stays visible through the refresh that follows, because refreshClass() leaves this label
        // alone when no class is chosen.
        classProblem->setText(QStringLiteral("這個帳號還沒有任教的班級，請學校的電腦管理員在班級伺服器上設定。"));
        classProblem->show();
    }
    setToday(today_);
    classChooser->setFocus();
    emit loggedIn(true);
}

QDate TeacherView::chosenMonday() const {
    const QDate m = weekChooser->currentData().toDate();
    // An empty week list has no date to give; the week of today_ is used then.
    return m.isValid() ? m : mondayOf(today_);
}

// Asks the server for the chosen class and week and rebuilds both tables. pupils_ and missed_ are
// kept as the source for the CSV file, the printout, the exercise list and the progress window, so
// those show what was loaded last and do not ask again for the class's data.
void TeacherView::refreshClass() {
    if (!view_) return;
    const QString className = classChooser->currentText();
    // Emptied first, so a failed query leaves empty tables rather than another class's pupils
    // under this class's name.
    pupils_.clear();
    missed_.clear();
    QString problem;
    if (!className.isEmpty()) {
        pupils_ = view_->week(className, chosenMonday());
        problem = view_->error();
        // A second query after a failed one would overwrite the reason. The missed characters are
        // asked for by class alone and do not depend on the chosen week.
        if (problem.isEmpty()) {
            missed_ = view_->mostMissed(className, kMostMissed);
            problem = view_->error();
        }
    }
    pupilModel->removeRows(0, pupilModel->rowCount());
    for (int i = 0; i < pupils_.size(); ++i) {
        const PupilWeek& p = pupils_[i];
        const QStringList texts = rowTexts(p);
        bool numeric = false;
        const int number = p.number.toInt(&numeric);
        // One value for each Column, in its order. A numeric seat number is compared as a number,
        // so 2 comes before 10. Minutes sort by the milliseconds behind them, which separates
        // pupils who show the same minute. A pupil with no questions gets -1.0 and one with no
        // weak exercise 2.0, both outside the range from 0 to 1.
        const QVariant sortValues[] = {numeric ? QVariant(number) : QVariant(p.number), p.name, QVariant(p.workMs),
                                       p.answers, p.questions ? p.accuracy() : -1.0, QVariant(p.lastAt),
                                       p.weakLetters.isEmpty() ? 0 : p.weakLetters.first().misses,
                                       p.weakExercises.isEmpty() ? 2.0 : p.weakExercises.first().accuracy()};
        QList<QStandardItem*> row;
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QStandardItem(texts[c]);
            item->setData(sortValues[c], kSortRole);
            // The pupil's place in pupils_, carried by every cell of the row. It stays right
            // however the table is sorted, and showPupilProgress() reads it back.
            item->setData(i, Qt::UserRole);
            // The range relies on Minutes, Answers and Accuracy standing next to each other in
            // Column.
            if (c >= Minutes && c <= Accuracy) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        }
        // Added only when all its cells have their sort values, since the proxy puts the row in
        // order as it arrives.
        pupilModel->appendRow(row);
    }
    pupilTable->resizeColumnsToContents();
    missedTable->setRowCount(int(missed_.size()));
    for (int i = 0; i < missed_.size(); ++i) {
        const ClassMissed& m = missed_[i];
        missedTable->setItem(i, 0, new QTableWidgetItem(QStringLiteral("%1 %2").arg(m.character, m.code)));
        missedTable->setItem(i, 1, new QTableWidgetItem(QString::number(m.misses)));
        missedTable->setItem(i, 2, new QTableWidgetItem(QString::number(m.pupils)));
    }
    // An empty list cannot be made into an exercise.
    makeListButton->setEnabled(!missed_.isEmpty());
    if (problem.isEmpty() && !className.isEmpty() && pupils_.isEmpty())
        problem = QStringLiteral("%1還沒有練習記錄：學生在課室練習後，這裡就會顯示。").arg(className);
    // Three cases: a problem is shown; a class without one hides what an earlier refresh left;
    // with no class chosen the label keeps its text, which is how the notice about an account
    // without classes survives.
    if (!problem.isEmpty()) {
        classProblem->setText(problem);
        classProblem->show();
    } else if (!className.isEmpty()) {
        classProblem->hide();
    }
    // Rebuilding the rows loses the current one. The first row as sorted is chosen, so the
    // progress button has a pupil to work on.
    if (pupilModel->rowCount() > 0 && !pupilTable->currentIndex().isValid())
        pupilTable->setCurrentIndex(pupilOrder->index(0, 0));
    // Sent after failed queries too: it means that the refresh is over, not that there are pupils
    // to see.
    emit classShown();
}

// The pupils come in the order of pupils_, not as the table is sorted. The file has one column
// more than the table, the number of questions, placed before the accuracy.
QByteArray TeacherView::classCsv() const {
    QString csv;
    QStringList header;
    for (const char* h : kHeaders) header << QString::fromUtf8(h);
    header.insert(Accuracy, QStringLiteral("本週題數"));
    csv += header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const PupilWeek& p : pupils_) {
        QStringList fields = rowTexts(p);
        // Done before the insertion below, while Accuracy is still the right index. The file gets
        // a plain number with three decimals, such as 0.875, where the table shows a percentage.
        fields[Accuracy] = p.questions ? QString::number(p.accuracy(), 'f', 3) : QString();
        fields.insert(Accuracy, QString::number(p.questions));
        // Last + 1 because the inserted column has pushed the later ones along: the last practice
        // is now at 6 instead of 5. A pupil who has not practised gets an empty field rather than
        // the table's words.
        if (p.lastAt < 0) fields[Last + 1] = QString();
        // Each field is prepared on its own before joining, so the commas put between fields are
        // not touched.
        for (QString& f : fields) f = csvField(f);
        csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

void TeacherView::exportCsv() {
    if (!view_) return;
    const QString proposed = QStringLiteral("%1-%2.csv").arg(classChooser->currentText(), chosenMonday().toString(Qt::ISODate));
    const QString path = prompter().getSaveFileName(this, QStringLiteral("匯出全班的練習"), proposed,
                                                    QStringLiteral("CSV 檔 (*.csv)"));
    // An empty path means that the teacher cancelled.
    if (path.isEmpty()) return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the chosen one only in commit(). If any of
    // the three steps fails, a file already there keeps its old contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(classCsv()) < 0 || !file.commit())
        warningBox(this, QStringLiteral("檔案存不進去：%1").arg(path));
}

// Class and pupil names and the characters are escaped, so a "<" or "&" in them is printed and
// does not become markup. The page shows the pupils in the order of pupils_, whatever the table's
// sorting.
QString TeacherView::printedHtml() const {
    QString html = QStringLiteral("<h1>%1　%2</h1><p>%3 起的一週；印出日期：%4</p><table border=1 cellspacing=0 cellpadding=3><tr>")
                       .arg(QStringLiteral("教師檢視"), classChooser->currentText().toHtmlEscaped(),
                            chosenMonday().toString(QStringLiteral("yyyy/M/d")),
                            QDate::currentDate().toString(QStringLiteral("yyyy/M/d")));
    for (const char* h : kHeaders) html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(h));
    html += QStringLiteral("</tr>");
    for (const PupilWeek& p : pupils_) {
        html += QStringLiteral("<tr>");
        for (const QString& t : rowTexts(p)) html += QStringLiteral("<td>%1</td>").arg(t.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><h2>全班最常錯的字</h2><p>");
    QStringList missed;
    for (const ClassMissed& m : missed_) missed << QStringLiteral("%1（%2 次）").arg(m.character.toHtmlEscaped()).arg(m.misses);
    html += missed.join(QStringLiteral("、")) + QStringLiteral("</p>");
    return html;
}

bool TeacherView::printTo(QPrinter& printer) const { return printHtml(printer, printedHtml()); }

void TeacherView::print() {
    if (!view_) return;
    // The dialog decides on the printer or file and hands it to the callback, whose false result
    // stands for a failed print.
    printThroughDialog(this, QStringLiteral("教師檢視"), QStringLiteral("列印全班的練習"),
                       QStringLiteral("印不出來：請看看印表機或存檔的位置。"),
                       [this](QPrinter& printer) { return printTo(printer); });
}

// Saves the characters loaded by the last refresh on the server as an exercise for the chosen
// class. Nothing is sent if the teacher cancels or the name is blank.
void TeacherView::makeList() {
    if (!view_ || missed_.isEmpty()) return;
    const QString className = classChooser->currentText();
    const std::optional<QString> title =
        prompter().getText(this, QStringLiteral("做成老師的練習"), QStringLiteral("練習的名稱："),
                           QStringLiteral("%1常錯字").arg(className));
    if (!title) return;
    // Trimmed before it is cut, so spaces in front do not use up the 24 places. The same shortened
    // name goes into the list's text and into the message.
    const QString name = title->trimmed().left(24);
    if (name.isEmpty()) return;
    if (view_->saveList(className, name, listText(name, missed_)))
        infoBox(this, QStringLiteral("「%1」已經存進班級伺服器，做為%2的老師的練習，共 %3 個字。班上的電腦連上伺服器後，幾分鐘內就會收到。").arg(name, className).arg(missed_.size()));
    else
        warningBox(this, view_->error());
}

void TeacherView::showPupilProgress() {
    if (!view_) return;
    const QModelIndex current = pupilTable->currentIndex();
    if (!current.isValid()) return;
    // The current index belongs to the sorted proxy. After sorting, the table's first row may be
    // the eighth of pupils_; mapping it back and reading the stored index gives 7.
    const int i = pupilOrder->mapToSource(current).siblingAtColumn(0).data(Qt::UserRole).toInt();
    if (i < 0 || i >= pupils_.size()) return;
    const PupilWeek& p = pupils_[i];
    // The figures are counted from today_, not from the week chosen above the table.
    const ProgressFigures figures = view_->pupilFigures(classChooser->currentText(), p.number, p.name, today_,
                                                        ProgressWindow::kWeeks, ProgressWindow::kMostMissed);
    if (!view_->error().isEmpty()) {
        classProblem->setText(view_->error());
        classProblem->show();
        return;
    }
    // The figures and the title are complete before the window opens, and the window lives on the
    // stack because exec() returns only when it is closed.
    ProgressWindow window(this, figures, QStringLiteral("學習進度：%1 %2").arg(p.number, p.name));
    prompter().exec(&window);
}
