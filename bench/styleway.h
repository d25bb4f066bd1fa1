// SPDX-License-Identifier: BSD-3-Clause
// The lower bound: one widget that paints every field with bare style calls and keeps only the
// rows' values. Activating a field places one new QLineEdit over it.
#ifndef TESSEL_BENCH_STYLEWAY_H
#define TESSEL_BENCH_STYLEWAY_H

#include "panellayout.h"
#include "scrolledway.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <vector>

class QLineEdit;

class StylePanel : public ScrolledCanvas
{
    Q_OBJECT
public:
    StylePanel(ScrolledArea* area, const PanelLayout& layout);
    ~StylePanel() override;

    void setValue(int row, double value);
    void contentScrolled(int dy) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY(StylePanel)
    struct Row
    {
        QString label;
        QString number;
        quint8 choice;
        bool checked;
    };

    void paintRow(QPainter& painter, int row, const QRect& clip);
    void activate(int row, int field);

    ScrolledArea* m_area;
    const PanelLayout m_layout;
    std::vector<Row> m_rows;
    QPointer<QLineEdit> m_editor;
    int m_activeRow = -1;
    int m_activeField = -1;
};

class StyleWay : public ScrolledWay
{
public:
    StyleWay() = default;

    bool build(int rows) override;
    void setValue(int row, double value) override;

private:
    Q_DISABLE_COPY(StyleWay)
};

#endif
