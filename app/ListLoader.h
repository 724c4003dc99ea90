// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the teacher's lists at start: the shared folder (often on the school's network) and the
// learner's own. A network folder that has gone away can hold a read for minutes, so the reading
// runs on a thread of its own and start-up waits for it only briefly; lists that come later are
// handed over when they come.
#include "core/TeacherList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct ListsRead {
    QList<teacher_list::List> lists;  // the shared folder's first, the class server's, the learner's own
    QStringList problems;
};

class ListLoader : public QObject {
    Q_OBJECT
public:
    // How long start-up waits before it goes on without the lists.
    static constexpr int kStartWaitMs = 2000;

    explicit ListLoader(QObject* parent = nullptr);
    ~ListLoader() override;

    // Starts reading `sharedFolder` (may be empty: none), `serverFolder` (the lists fetched from
    // the class server; may be empty or missing) and `ownFolder` (may be missing), in that order.
    void start(const QString& sharedFolder, const QString& ownFolder, const QString& serverFolder = QString());
    // Starts any reading (the tests hold one up to stand for a folder that does not answer).
    void start(std::function<ListsRead()> read);
    // What was read, once it is done within `ms`; nothing if it is not. Then `arrived` comes.
    std::optional<ListsRead> waitFor(int ms);

signals:
    // The lists of a reading that took longer than start-up waited.
    void arrived(const ListsRead& read);

private:
    struct State;
    std::shared_ptr<State> state_;
};
