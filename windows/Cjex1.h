#pragma once
// The classroom: exercise choice, questions, grading, hints, time limit, menus, toolbar, clock,
// music and the two small animations.
#include "core/ExList.h"

#include <QImage>
#include <QLabel>
#include <functional>
#include <QMainWindow>
#include <QPixmap>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSoundEffect;
class QTextLayout;
class QTimer;
class QToolBar;
class QToolButton;

// A message line of the speech bubble: a fixed white box whose text may take two lines.
class StaticText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Lines the text takes in the box's width, and the distance from one line to the next.
    int lineCount() const;
    int lineStep() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int layoutLines(QTextLayout& layout) const;
};

// A plain paint area whose painting is done by a handler of its window.
class PaintArea : public QWidget {
    Q_OBJECT
public:
    explicit PaintArea(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void(QPainter&)> onPaint;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class Tcjmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tcjmain(QWidget* parent = nullptr);
    ~Tcjmain() override;

    // --- exercise state ---
    ExList* LBox1 = nullptr;
    int quesNo = 0;
    int rightCount = 0;
    int giveUpCount = 0;
    int doneCount = 0;
    int doneAtTick = 0;
    bool missed = false;
    QByteArray rightCode;
    int timeLimit = 0;  // minutes
    int timeUsed = 0;   // seconds
    bool timedTest = false;

    QString appDir;
    QString saveDir;
    QString musicFile;

    // --- animation state ---
    QImage bee1Pic, bee1Mask, bee2Pic, bee2Mask, beeCanvas, beeBack;
    QImage bookPics[6];  // 1..5
    int beeFrame = 1;
    int beeX = 0;
    int beeY = 0;
    int beeWidth = 0;
    int beeHeight = 0;
    bool beeUp = false;
    bool beeDown = true;
    // The part of the canvas the last bee frame drew on; the rest of the canvas is the backdrop.
    QRect beeDrawn;
    int bookFrame = 1;
    // Paths of pictures that could not be read at start-up.
    QStringList missingPictures;

    // --- handlers ---
    void FormCreate();
    void FormShow();
    void FormClose();
    void closebtnClick();
    void Timer1Timer();
    void N4Click();
    void J1Click();
    void er1Click();
    void b1Click();
    void MUDD1Click();
    void notebtnClick();
    void rulebtnClick();
    void flowbtnClick();
    void e1Click();
    void Button3D1Click();
    void Button3D2Click();
    void auxbtnClick();
    void HintbtnClick();
    // Click part of a choice in either selector; false when the choice could not be made.
    bool ComboBox1Click(QComboBox* sender);
    void ComboBox1Change(QComboBox* sender);
    void ExerciseChange(const QString& name);
    // The exercise name in the status bar, placed clear of the question number.
    void showExerciseName(const QString& name);
    // Shows "第n題" in the status bar (also when random mode had hidden it), whole and clear of
    // the clock and the exercise name however many digits n has.
    void showQuestionNumber(int n);
    void Newquest();
    void tmrChangeQuesTimer();
    void HXD1Click();
    // Answer box events: key is the virtual-key code (13 Enter, 32 Space) / the character.
    void Edit1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void Edit1KeyPress(char& key);
    void Edit1KeyUp(int& key, Qt::KeyboardModifiers shift);
    void givebtnClick();
    void timebtnClick();
    void Timer2Timer();
    void rptbtnClick();
    void btnredoClick();
    void rO1Click();
    void MrO1Click();
    void Timer3Timer();
    void PaintBox1Paint(QPainter& p);
    void Timer4Timer();
    void PaintBox12Paint(QPainter& p);
    // The bee and the book rest while the classroom is hidden or minimised.
    bool animationsRunning() const;

    // The list in force, or an empty list before the record window has set one.
    const ExList& currentList() const;
    bool randomMode() const;
    bool musicPlaying() const { return musicPlaying_; }
    // The player of the tune now sounding, if any (a new one for every start).
    QSoundEffect* musicPlayer() const { return music_; }
    // The two sections of the clock.
    QString clockDate() const;
    QString clockTime() const;

    // Entry each selector showed after its last successful choice (a failed choice goes back).
    int lastIndex1 = 0;
    int lastIndex2 = 0;

    // --- controls (objectName = member name) ---
    QWidget* client;
    QFrame* expanel;
    QPushButton* Button3D1;
    QLabel* Label5;
    QComboBox* ComboBox2;
    QLabel* Label7;
    QComboBox* ComboBox1;
    QPushButton* btnredo;
    QPushButton* Button3D2;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    QFrame* CoolBar1;
    QToolBar* ToolBar1;
    QToolButton* rulebtn;
    QToolButton* notebtn;
    QToolButton* flowbtn;
    QToolButton* timebtn;
    QToolButton* Hintbtn;
    QToolButton* auxbtn;
    QToolButton* givebtn;
    QToolButton* ToolButton11;
    QToolButton* closebtn;
    QLabel* Image1;
    QLabel* imgOpen;
    PaintArea* PaintBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QFrame* Panel2;
    QLabel* Label4;
    QLabel* cjanslb;
    QLabel* Label6;
    QLineEdit* Edit1;
    PaintArea* PaintBox12;
    QFrame* timepanel;
    QLabel* Label9;
    QLabel* Label10;
    QFrame* basebar;
    QLabel* Image3;
    QLabel* exlb1;
    QLabel* exlb2;
    QFrame* Header1;
    QLabel* headerDate;
    QLabel* headerTime;

    QAction *N2, *N4, *J1, *er1, *b1, *wT1, *DG1, *ZR1, *HXD1, *lm1, *rO1, *MrO1, *UC1, *ON1, *Xy1, *N5,
        *UrA1, *MUDD1, *e1;
    QMenu *N1, *N3, *mwE1, *ffg1, *uT1, *U1;

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* Timer4;
    QTimer* tmrChangeQues;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    QToolButton* toolButton(const char* name, const QString& caption, int image);
    void focusAnswer();
    void showQuestionChar();
    void grade();
    void setMessages(int first, int second);
    void showFirstLine(const QString& text);
    void resetScore();
    void playMusic();
    void stopMusic();
    void dropMusic();
    void loadPictures();
    void resumeAnimations();
    void pauseAnimations();
    QRect beeInk();

    QSoundEffect* music_ = nullptr;
    bool musicPlaying_ = false;
    bool musicUsable_ = false;  // the music file was found whole at start-up
    bool shownOnce_ = false;
    bool animationsOn_ = false;  // from creation until the classroom closes
    // Where the bee pictures change what lies under them, for the pictures it was worked out for.
    QRect beeInk_;
    qint64 beeInkKeys_[4] = {};
};

// The program-wide reference to the classroom (set when it is created).
extern Tcjmain* cjmain;
