// SPDX-License-Identifier: BSD-3-Clause
// A short scripted session, played as a user would: clicks go to the panel and keys to
// whatever has the keyboard focus, through the toolkit's event delivery and so through the
// library's event filters. It activates the frequency field, steps a digit up in digit mode,
// confirms, moves on with Tab to the reference choice and opens its list.
#ifndef TESSEL_DEMO_PLAYSCRIPT_H
#define TESSEL_DEMO_PLAYSCRIPT_H

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class MainWindow;
class Row;

class PlayScript : public QObject
{
    Q_OBJECT
public:
    // The pause is the time between two steps, so that a person can follow; with 0 the steps
    // still run one per turn of the event loop, which deletes the widgets they replaced.
    PlayScript(MainWindow& window, int pause, QObject* parent = nullptr);
    ~PlayScript() override;

    // Plays the first steps of the session, all of them when steps is negative.
    void start(int steps = -1);

Q_SIGNALS:
    void finished();

private:
    Q_DISABLE_COPY(PlayScript)
    // A step returns false when it wants to run again (Tab until a field is reached).
    using Step = std::function<bool()>;

    void runNext();
    Row* row(const char* key) const;
    bool isActive(const char* key, const QString& role) const;
    void click(const char* key, const QString& role);
    void press(int key, const QString& text = QString());
    void say(const QString& what);

    MainWindow& m_window;
    const int m_pause;
    QList<Step> m_steps;
    int m_next = 0;
    int m_last = 0;
    int m_repeats = 0;
};

#endif
