#pragma once
// 輔助字形練習: the auxiliary-shape race. The learner types the key letter whose auxiliary shape
// is drawn in black; right answers move the blue racer on against the red one and a shark.
#include "core/DrawPool.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolBar;
class QToolButton;

// A rectangle shape: a hatched or solid brush inside a thin border.
class QuizShape : public QWidget {
    Q_OBJECT
public:
    QuizShape(QWidget* parent, QColor brushColor, Qt::BrushStyle style, QColor background);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor brushColor_;
    Qt::BrushStyle style_;
    QColor background_;
};

class Tauxex : public QDialog {
    Q_OBJECT
public:
    explicit Tauxex(QWidget* parent = nullptr);
    ~Tauxex() override;

    // Controls, as laid out.
    QuizShape* Shape1;
    QFrame* Panel1;
    QLabel* Labtalk;
    QLabel* imgShowQues;
    QLabel* Image2;
    QFrame* Panel3;
    QLabel* Image1;
    QLabel* hintbox;
    QLabel* shark;
    QuizShape* net;
    QLabel* surfblue;
    QLabel* surfred;
    QLabel* hintlabel;
    QFrame* Panel5;
    QLabel* LabelEffect1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label8;
    QLabel* Label7;
    QFrame* Panel4;
    QGroupBox* Levelgroup;
    QList<QRadioButton*> levelItems;
    QLabel* LabelEffect2;
    QLineEdit* Edit1;
    QFrame* Bevel2;
    QLabel* cjcharlb;
    QToolBar* ToolBar1;
    QToolButton* gobtn;
    QToolButton* Ansbtn;
    QToolButton* btnclose;
    QToolButton* btntarsh;
    QToolButton* bkbtn;
    QTimer* Timer1;
    QTimer* Timer2;

    // Handlers and the game's own steps.
    void FormCreate();
    void gobtnClick();
    void start();
    void newquest();
    void checklevel();
    void LevelgroupClick();
    void Edit1KeyPress(char& key);  // key 0: discarded
    void Edit1KeyUp();
    void Edit1KeyDown(int key);
    void btntarshClick();
    void AnsbtnClick();
    void Timer1Timer();
    void Timer2Timer();
    void Endwin();
    void Ended();
    void bkbtnClick();
    void btncloseClick();
    void FormClose();
    void FormShow();

    // The chosen level (0..2), -1 when no item is chosen.
    int levelIndex() const;

    // Game state.
    int hitCount = 0;
    int quesCount = 0;
    QString ansLetter;
    DrawPool freeFlags;
    QByteArray ansKey;
    int surfStep = 0;
    int netCount = 0;
    int sharkWidth = 0;
    int sharkHeight = 0;
    int levelStep = 0;
    int levelNetCount = 0;
    QList<QImage> wordPics;  // index = picture number; 0 unused; null when the file is missing

    // The picture drawn last (1..100), for tests and the missing-picture placeholder.
    int currentPicture() const { return currentPicture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    int currentPicture_ = 0;
};

// The program-wide reference; cleared when the window is destroyed.
extern Tauxex* auxex;
