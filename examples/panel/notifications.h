// SPDX-License-Identifier: BSD-3-Clause
// What the host hears from the library, in words: every hook call and value change becomes one
// line for the window's notification pane, and the active field's help becomes the status line.
#ifndef TESSEL_DEMO_NOTIFICATIONS_H
#define TESSEL_DEMO_NOTIFICATIONS_H

#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QObject>
#include <QtCore/QString>

class Notifications : public QObject
{
    Q_OBJECT
public:
    explicit Notifications(QObject* parent = nullptr);
    ~Notifications() override;

    void add(const QString& line);
    void setHint(const QString& hint);

    static QString describe(tesselContainer::te_ActivationType type);
    static QString describe(tse::te_inputmode mode);

Q_SIGNALS:
    void added(const QString& line);
    void hintChanged(const QString& hint);

private:
    Q_DISABLE_COPY(Notifications)
};

#endif
