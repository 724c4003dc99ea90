// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedPrompter.h"

#include <algorithm>

// Logs each request before answering it, so a test can check afterwards what was asked and in
// which order. Messages, texts and file names come from the front of their queues, each answer
// used once, and an empty queue falls back to a default instead of waiting. Modal dialogs go to
// the test's own function.
Prompter::Answer ScriptedPrompter::message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                                           Buttons buttons) {
    shown.append({icon, caption, text, buttons, parent});
    if (!answers.isEmpty()) return answers.dequeue();
    switch (buttons) {
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoDefaultNo: return Answer::No;
    default: return Answer::Ok;
    }
}

std::optional<QString> ScriptedPrompter::getText(QWidget*, const QString& caption, const QString& prompt,
                                                 const QString&) {
    prompts.append(caption + "|" + prompt);
    if (texts.isEmpty()) return std::nullopt;
    // A queued nullopt cancels this one call and leaves later texts in place.
    return texts.dequeue();
}

QString ScriptedPrompter::getSaveFileName(QWidget*, const QString&, const QString& proposedPath,
                                         const QString& filter, QString* chosenFilter) {
    saveRequests.append(proposedPath);
    saveFilters.append(filter);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    const QString choice = filterChoices.isEmpty() ? QString() : filterChoices.dequeue();
    // Any name starts with an empty choice, so the search then stops at the first filter; "PNG"
    // picks "PNG (*.png)" from "Text (*.txt);;PNG (*.png)".
    const auto chosen = std::find_if(filters.begin(), filters.end(), [&](const QString& f) { return f.startsWith(choice); });
    if (chosenFilter) *chosenFilter = chosen == filters.end() ? QString() : *chosen;
    return files.isEmpty() ? QString() : files.dequeue();
}

int ScriptedPrompter::exec(QDialog* dialog) {
    execs.append(dialog);
    return onExec ? onExec(dialog) : 0;
}
