// SPDX-License-Identifier: BSD-3-Clause
// The panel made with tessel::forms: one row per benchmark row, with the label as its caption
// and the number, the choice and the check box as three parameters on the same line, laid out
// on the benchmark's cells through fixed metrics. The formsview way declares the same rows as a
// host generating many rows would: keys and captions as views of its own buffers, one
// declaration per kind of field filled once, and room for all fields reserved. The panel makes
// a chunk's rows when the chunk first comes into view or next to the active row, and unmakes
// them again when it has long left the view; the formsall way is scrolled from end to end
// before build returns, so that every chunk has made its rows once, for what a panel costs
// once it has been scrolled through.
#ifndef TESSEL_BENCH_FORMSWAY_H
#define TESSEL_BENCH_FORMSWAY_H

#include "scrolledway.h"

namespace tesselforms {
class FormPanel;
}

class FormsCanvas : public ScrolledCanvas
{
    Q_OBJECT
public:
    explicit FormsCanvas(ScrolledArea* area);

    tesselforms::FormPanel* panel() const { return m_panel; }
    void contentScrolled(int dy) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DISABLE_COPY(FormsCanvas)
    ScrolledArea* m_area;
    tesselforms::FormPanel* m_panel;
};

class FormsWay : public ScrolledWay
{
public:
    enum class Declaration { Strings, Views, ViewsAllRowsMade };
    explicit FormsWay(Declaration declaration = Declaration::Strings) : m_declaration(declaration)
    { }

    bool build(int rows) override;
    void setValue(int row, double value) override;
    // The chunk of rows that shows the row's number.
    QWidget* valueWidget(int row) const override;
    QWidget* canvas() const override;

private:
    Q_DISABLE_COPY(FormsWay)
    // Each declares the rows; false with the error set when the panel refuses one.
    bool buildFromStrings(tesselforms::FormPanel* panel, int rows);
    bool buildFromViews(tesselforms::FormPanel* panel, int rows);
    // Scrolls the panel through from top to bottom and back.
    static void scrollThrough(tesselforms::FormPanel* panel);

    const Declaration m_declaration;
};

#endif
