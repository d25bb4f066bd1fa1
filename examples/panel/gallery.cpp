// SPDX-License-Identifier: BSD-3-Clause
#include "gallery.h"

#include "panel.h"
#include "signalgenerator.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace {

// Lays out one grid line per entry, with an idle row and, where a role is named, a second copy
// whose element is activated later. The constructor builds the grid from a table of captions and
// row factories and records the second copies as samples. Rendering walks these with zero-delay
// timers: each turn of the event loop grabs the sample activated before and activates the next.
// Finally the grabs are painted over a picture of the whole gallery, which is saved, and a signal
// reports the result.
constexpr int PanelMargin = 4;

struct Entry
{
    const char* kind;
    const char* what;
    // Called twice for an entry with a role, once per panel, so each call must make a new row.
    std::function<Row*(RowContext&)> make;
    const char* role;
    tse::te_inputmode mode;
};

int idOf(RowContext& c, const char* key)
{
    return c.model.find(key);
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
    label->setContentsMargins(PanelMargin, 0, 0, 0);
    return label;
}

} // namespace

// The context is initialised from the model and the notifications, so both must stay declared
// before it in the class.
Gallery::Gallery(QWidget* parent) : QWidget(parent), m_context {m_model, m_notes}
{
    setObjectName(QStringLiteral("Gallery"));
    setWindowTitle(tr("tessel element kinds"));
    // The rows look up their keys when they are made, so the parameters must be defined before the
    // first factory runs.
    SignalGenerator::defineParameters(m_model, 0);
    RowLayout::measure(font(), m_model);

    // The returned factories run after this call has ended, so they copy the key pointers, which
    // point to string literals. Without a step the row gets -1 as the step's id.
    const auto number = [](const char* key, const char* step = nullptr) {
        return [key, step](RowContext& c) {
            return new NumberRow(c, idOf(c, key), step ? idOf(c, step) : -1);
        };
    };
    const auto choice = [](const char* key, bool field) {
        return [key, field](RowContext& c) { return new ChoiceRow(c, idOf(c, key), field); };
    };
    const auto group = [](const char* key, GroupRow::Look look) {
        return [key, look](RowContext& c) { return new GroupRow(c, idOf(c, key), look); };
    };
    const auto readout = [](RowContext& c) { return new ReadoutRow(c, idOf(c, "temperature")); };
    const QList<Entry> entries = {
        {"0", "numeric field, floating point", number("frequency"), "value", tse::imNormal},
        {"0", "... in input mode 2, text selected", number("frequency"), "value", tse::imSelectAll},
        {"0", "... in input mode 3, digit editing", number("frequency"), "value", tse::imDigit},
        {"1", "numeric field, integer", number("sweep_points"), "value", tse::imNormal},
        {"2", "choice, combo box look", choice("reference", false), "value", tse::imNormal},
        {"3", "choice, text field look", choice("impedance", true), "value", tse::imNormal},
        {"4", "text field", [](RowContext& c) { return new TextRow(c, idOf(c, "name")); }, "value",
            tse::imNormal},
        {"7", "static text, never active", readout, "", tse::imNormal},
        {"8", "label", readout, "label", tse::imNormal},
        {"10", "tool button in a group", group("sweep_mode", GroupRow::Look::Tool), "Single",
            tse::imNormal},
        {"10", "tool button captioned \">\"", number("frequency", "frequency_step"), ">",
            tse::imNormal},
        {"11", "on/off radio pair",
            [](RowContext& c) { return new OnOffRow(c, idOf(c, "rf_output")); }, "pair",
            tse::imNormal},
        {"12", "radio button in a group", group("modulation", GroupRow::Look::Radio), "FM",
            tse::imNormal},
        {"13", "check box", [](RowContext& c) { return new CheckRow(c, idOf(c, "alc")); }, "box",
            tse::imNormal},
        {"14", "state button", [](RowContext& c) { return new StateRow(c, idOf(c, "modulator")); },
            "button", tse::imNormal},
    };

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    grid->addWidget(heading(tr("kind")), 0, 0);
    grid->addWidget(heading(tr("idle: painted by its container")), 0, 1);
    grid->addWidget(heading(tr("active: live widget in its frame")), 0, 2);
    int line = 1;
    for (const Entry& entry : entries) {
        auto* caption = new QLabel(
            QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2")
                .arg(QLatin1String(entry.kind), QString::fromLatin1(entry.what).toHtmlEscaped()));
        caption->setContentsMargins(PanelMargin, 0, 0, 0);
        grid->addWidget(caption, line, 0);
        // Made without a parent: the grid belongs to the gallery and makes the panel its child,
        // which is how the destructor finds it.
        auto* idle = new Panel(m_context, 1, PanelMargin);
        idle->addRow(entry.make(m_context));
        grid->addWidget(idle, line, 1);
        if (*entry.role) {
            auto* live = new Panel(m_context, 1, PanelMargin);
            Row* row = entry.make(m_context);
            live->addRow(row);
            grid->addWidget(live, line, 2);
            m_samples.append(Sample {live, row, QLatin1String(entry.role), entry.mode, QPixmap()});
        } else {
            auto* never = new QLabel(tr("<i>no widget: navigation and clicks pass it by</i>"));
            never->setContentsMargins(PanelMargin + RowLayout::metrics().indent, 0, 0, 0);
            grid->addWidget(never, line, 2);
        }
        ++line;
    }
    auto* legend = new QLabel(tr("The frame's colour and the bars beside the row tell the input "
                                 "mode: 1 editing, 2 whole text selected, 3 digit editing."));
    legend->setContentsMargins(PanelMargin, 10, 0, 0);
    grid->addWidget(legend, line, 0, 1, 3);
}

// Left to the QWidget destructor, the children would be deleted only after the members.
Gallery::~Gallery()
{
    // The panels report to the model and the notifications until they are gone: they go while
    // both still exist.
    qDeleteAll(findChildren<Panel*>());
}

// Returns at once; the outcome arrives through finished. A second call before that would set two
// chains of steps going on the same counter.
void Gallery::render(const QString& file)
{
    m_file = file;
    m_next = 0;
    QTimer::singleShot(0, this, &Gallery::step);
}

// For n samples it runs n + 1 times. With two, the first run activates sample 0, the second grabs
// 0 and activates 1, and the third grabs 1 and finishes.
void Gallery::step()
{
    // The previous sample's widget has had a turn of the event loop to paint with the focus.
    if (m_next > 0) {
        Sample& previous = m_samples[m_next - 1];
        previous.picture = previous.live->grab();
    }
    if (m_next == m_samples.size()) {
        finish();
        return;
    }
    // The counter moves on even when the element is missing or cannot be activated, so the chain
    // still reaches its end; that sample is then pictured as it stands.
    Sample& s = m_samples[m_next++];
    tse* e = s.row->element(s.role);
    if (e && s.live->activateTse(e, tesselContainer::atHost)) {
        e->setInputMode(s.mode);
        // Mode 1 keeps a selection made before; the sample shows plain editing.
        if (s.mode == tse::imNormal)
            if (QLineEdit* edit = s.row->activeEdit())
                edit->deselect();
    }
    QTimer::singleShot(0, this, &Gallery::step);
}

void Gallery::finish()
{
    // The painter lives in an inner block so that it has finished before the image is saved. The
    // image keeps the grab's device pixel ratio, so widget coordinates fit it on scaled screens
    // too.
    QImage image = grab().toImage();
    {
        // Every sample as it looked with the focus; only the last one still has it.
        QPainter painter(&image);
        for (const Sample& s : std::as_const(m_samples)) {
            if (!s.picture.isNull())
                painter.drawPixmap(s.live->mapTo(this, QPoint(0, 0)), s.picture);
        }
    }
    Q_EMIT finished(image.save(m_file, "PNG"));
}
