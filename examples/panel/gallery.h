// SPDX-License-Identifier: BSD-3-Clause
// A picture of every element kind, idle (painted by its container) beside active (its live
// widget in the frame coloured by the input mode), made with the demo's own rows: each sample
// is a panel of its own, so that every one can hold a live widget at the same time.
#ifndef TESSEL_DEMO_GALLERY_H
#define TESSEL_DEMO_GALLERY_H

#include "notifications.h"
#include "parametermodel.h"
#include "rows.h"

#include <tse.h>

#include <QtCore/QList>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class Panel;

class Gallery : public QWidget
{
    Q_OBJECT
public:
    explicit Gallery(QWidget* parent = nullptr);
    ~Gallery() override;

    // Activates the samples one after the other, each pictured while its widget has the
    // keyboard focus, then writes the whole gallery to the file as PNG. The window must be
    // shown and active.
    void render(const QString& file);

Q_SIGNALS:
    void finished(bool saved);

private:
    Q_DISABLE_COPY(Gallery)
    struct Sample
    {
        Panel* live = nullptr;
        Row* row = nullptr;
        // The element to activate; empty for a kind that is never active.
        QString role;
        tse::te_inputmode mode = tse::imNormal;
        QPixmap picture;
    };

    void step();
    void finish();

    ParameterModel m_model;
    Notifications m_notes;
    RowContext m_context;
    QList<Sample> m_samples;
    int m_next = 0;
    QString m_file;
};

#endif
