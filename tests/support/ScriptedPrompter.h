// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A prompter for tests: answers come from queues (default OK / Yes / Cancel when empty),
// every box shown is logged, and modal windows are handed to `onExec` instead of blocking.
#include "windows/Prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
        Buttons buttons;
        QWidget* parent = nullptr;  // the window the box was shown over
    };
    QQueue<Answer> answers;                       // for message(); empty: the default button
    QQueue<std::optional<QString>> texts;         // for getText(); empty: Cancel
    QQueue<QString> files;                        // for getSaveFileName(); empty: Cancel
    QQueue<QString> openFiles;                    // for getOpenFileName(); empty: Cancel
    QQueue<QString> filterChoices;                // the filter left chosen, by how its name begins; empty: the first
    std::function<int(QDialog*)> onExec;          // for exec(); empty: returns 0 at once
    QList<Shown> shown;                           // every message box, in order
    QList<QString> prompts;                       // every getText caption + "|" + prompt
    QList<QString> saveRequests;                  // every proposed save path
    QList<QString> saveFilters;                   // the filters each save offered
    QList<QDialog*> execs;                        // every dialog shown modally

    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text, Buttons buttons) override;
    std::optional<QString> getText(QWidget*, const QString& caption, const QString& prompt,
                                   const QString& initial) override;
    QString getSaveFileName(QWidget*, const QString& title, const QString& proposedPath,
                            const QString& filter, QString* chosenFilter) override;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return openFiles.isEmpty() ? QString() : openFiles.dequeue();
    }
    int exec(QDialog* dialog) override;
};

// Installs a scripted prompter for its lifetime; the Qt one is back when it goes.
struct ScopedPrompter {
    ScriptedPrompter p;
    ScopedPrompter() { setPrompter(&p); }
    ~ScopedPrompter() { setPrompter(nullptr); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;
};
