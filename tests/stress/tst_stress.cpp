// SPDX-License-Identifier: BSD-3-Clause
// Random panel trees under thousands of random operations. After every operation the focus-state
// records, the activation frames and the live widgets must agree with each other and with the
// host's own account of its panel trees. The host is hostile now and then: inside a hook it
// deletes a row or a section, activates another field or resets the navigation.
//
// TESSEL_STRESS_SEED runs that one seed instead of the fixed list, TESSEL_STRESS_OPS sets the
// number of operations per seed, and TESSEL_STRESS_TRACE=1 prints each operation before it runs
// (to find the operation that crashed).
#include "core/statics.h"

#include <customnumedit.h>
#include <customradiopair.h>
#include <messageservice.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace {

// Used when TESSEL_STRESS_OPS is unset, is not a number, or is zero or less.
constexpr int defaultOperations = 3000;
const quint32 defaultSeeds[] = {1, 7, 42, 2024};

// The host's limits on the size of its panels.
constexpr int maxControlsPerTree = 30;
// opCreate compares this with containersIn(root), which counts the root panel too. buildTree stays
// below it by construction: one root, up to three containers and at most one more inside each of
// those, so seven.
constexpr int maxContainersPerTree = 8;
// Counted in parent links from the root, which has depth 0. opCreate refuses a container at depth
// 3 as the parent of a new container, so the deepest one it makes stands at depth 3.
constexpr int maxDepth = 3;

// The object name by which the checks find activation frames. A library widget that is alive must
// have an ancestor of this name, apart from the spare choice box and the painting widgets.
const QString frameName = QStringLiteral("tse-QFrame");

// Called at the end of the host's hooks: now and then the host answers with a delete or an
// activation of its own. Nothing of the hook's object may be used after it.
void reactInHook();

// std::mt19937 yields the same numbers everywhere; the standard distributions do not.
class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) { }

    // Returns 0 to n - 1. For n of 1 or less it returns 0 without drawing from the engine, so
    // whether a list has one entry or two also changes all the numbers that follow. Adding or
    // removing a draw anywhere changes what a given seed does from that point on.
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    // Both ends are included: between(2, 4) is 2 + below(3), so 2, 3 or 4.
    int between(int low, int high) { return low + below(high - low + 1); }
    // chance(0) is never true and chance(100) always is, and both still use up one number of the
    // engine.
    bool chance(int percent) { return below(100) < percent; }

    // The list must not be empty: below(0) gives 0, and items[0] would then be read out of range.
    // Callers test for empty lists first, or pass lists that cannot be empty, such as
    // containersIn() of a live root.
    template<typename T>
    T pick(const std::vector<T>& items)
    {
        return items[size_t(below(int(items.size())))];
    }

private:
    std::mt19937 m_engine;
};

bool isNumericKind(int type)
{
    return type == tse::tsNumEditFloat || type == tse::tsNumEditInt;
}

// A composite control of the host. It owns every value: what the widgets report is stored and
// written back through the element setters, as a real host does.
class StressControl : public tessel
{
public:
    // The text is the value the host last stored for the element. It may be null, and it points
    // into the control's own m_texts when it came from keep().
    struct Element
    {
        tse* element;
        const char* text;
    };

    StressControl(const ts_geometry& area, ushort border, bool autoConnect)
        : tessel(autoConnect), area(area), border(border)
    { }

    // Elements keep the host's pointers, so every text and list handed out lives as long as
    // the control.
    const char* keep(const QByteArray& text)
    {
        // A deque does not move its existing entries on push_back, so the pointers returned
        // earlier stay valid. With a vector they could dangle for short texts or after a
        // reallocation, depending on how the array is stored. Entries are never removed while the
        // control lives.
        m_texts.push_back(text);
        return m_texts.back().constData();
    }

    QByteArrayList* keepList(const QByteArrayList& list)
    {
        // The list sits behind a unique_ptr, so its address stays the same when the vector grows.
        m_lists.push_back(std::make_unique<QByteArrayList>(list));
        return m_lists.back().get();
    }

    // Compares pointers without following them, so it can be asked about an element that may no
    // longer exist. Null finds nothing, because no null element is ever stored. The returned
    // pointer is valid until the elements vector grows or is cleared.
    Element* find(const tse* e)
    {
        for (Element& el : elements) {
            if (el.element == e)
                return &el;
        }
        return nullptr;
    }

    // Writes the host's account first and the element second, so a hook that runs during
    // updateText already finds the new value stored. An element that is not in the account still
    // gets its text, but Escape has nothing to restore for it.
    void setText(tse* e, const char* text)
    {
        if (Element* el = find(e))
            el->text = text;
        e->updateText(text);
    }

    // The active element reported by the library may belong to another control of the same tree.
    // The event hooks go through this filter so that a control never stores a value into, or
    // writes to, an element that is not its own.
    tse* ownActive() const
    {
        tse* e = activeTSE();
        return e && e->parentTessel() == this ? e : nullptr;
    }

    void tseActivated(tse*, tesselContainer::te_ActivationType) override { reactInHook(); }
    const ts_geometry& tsGeometry() override { return area; }
    ushort borderWidth() override { return border; }
    const QColor& inputModeColor(tse::te_inputmode mode) override
    {
        // The mask keeps the index inside the four colours whatever value the mode has.
        return m_colors[int(mode) & 3];
    }

    void ctlEvtEscapePressed(QLineEdit*) override
    {
        // Escape cancels the entry: the stored value comes back.
        if (Element* el = find(ownActive()))
            el->element->updateText(el->text);
        reactInHook();
    }

    // The incoming text serves as the pattern for the number of decimals, and the value replaces
    // it. With the text "-3.25" the point is at 2 and the size is 5, so 5 - 2 - 1 gives two
    // decimals, and a value of 7.5 becomes " 7.50". A text without a point gives none, and more
    // than six are cut to six.
    void formatValue(QString& text, double value) override
    {
        const int point = int(text.indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : qMin(int(text.size()) - point - 1, 6);
        // Infinite, undefined or huge values become 0, which bounds the length of the printed
        // text.
        if (!qIsFinite(value) || qAbs(value) > 1e12)
            value = 0;
        // The first column holds either a minus sign or a space, and the digits come from the
        // absolute value. A negative number therefore does not get two signs.
        text = QString::asprintf("%c%.*f", value < 0 ? '-' : ' ', decimals, qAbs(value));
        reactInHook();
    }

    void drawFocus(QPainter* painter, int) override
    {
        // An outline drawn with a one pixel pen covers one pixel more than the width and height
        // passed, hence the - 1 that keeps it inside the area.
        painter->drawRect(0, 0, area.width - 1, area.height - 1);
    }

    // hostInt is a function of its own because it returns early. This way the reaction still comes
    // last on each path, after the final use of this control, which the reaction may delete.
    void ctlEvtInt(int value) override
    {
        hostInt(value);
        reactInHook();
    }

    void hostInt(int value)
    {
        tse* e = ownActive();
        // A negative value is no selection to store. Without an active element of this control
        // there is nothing to write to.
        if (value < 0 || !e)
            return;
        switch (e->type()) {
        case tse::tsCheckBox:
        case tse::tsRadioPair:
            e->setButtonOnChecked(value != 0);
            break;
        // A single radio button can only be switched on by the user, so the value is ignored.
        // Grouped ones are left alone here.
        case tse::tsRadioButton:
            if (!e->group())
                e->setButtonOnChecked(true);
            break;
        // Buttons outside a group toggle: the new state is the opposite of the stored one, not the
        // reported value.
        case tse::tsToolButton:
        case tse::tsStateButton:
            if (!e->group())
                e->setButtonOnChecked(!e->buttonOnChecked());
            break;
        // For a choice element the value is the index of the chosen entry, and the selection is
        // set on the control instead of the element.
        case tse::tsEnum:
            updateEnumSelect(ushort(value));
            break;
        default:
            break;
        }
    }

    // Return commits the entry. The text goes into the account and back to the element, so it is
    // also what a later Escape restores. Without a line edit there is no text to take, but the
    // host may still react.
    void ctlEvtReturnPressed() override
    {
        tse* e = ownActive();
        QLineEdit* edit = activeEdit();
        if (e && edit)
            setText(e, keep(edit->text().toLatin1()));
        reactInHook();
    }

    // Numeric kinds are stored on each change, while the other kinds wait for Return. Unlike the
    // other ctlEvt hooks here, this one gives the host no chance to react.
    void ctlEvtTextChanged(const QString& value) override
    {
        tse* e = ownActive();
        if (e && isNumericKind(e->type()))
            setText(e, keep(value.toLatin1()));
    }

    ts_geometry area;
    ushort border;
    // The host's account of the elements, in number order.
    std::vector<Element> elements;

private:
    std::deque<QByteArray> m_texts;
    std::vector<std::unique_ptr<QByteArrayList>> m_lists;
    QColor m_colors[4] = {QColor(Qt::gray), QColor(Qt::blue), QColor(Qt::red), QColor(Qt::green)};
};

class StressContainer : public tesselContainer
{
public:
    StressContainer(tesselContainer* parent, QWidget* panel)
        : tesselContainer(parent), m_panel(panel)
    { }

    // Reason 0 draws the control at once, and only if it is visible. Any other reason schedules a
    // repaint of the whole panel widget. The panel pointer clears itself when the widget dies, so
    // a container that outlives its panel asks for no repaint.
    void tsUpdate(tessel* ts, int reason) override
    {
        if (reason == 0) {
            if (ts && ts->isVisible())
                drawTessel(ts);
        } else if (m_panel) {
            m_panel->update();
        }
    }
    void groupSelected() override { }
    QWidget* panelWidget() override { return m_panel; }
    bool tabWrapAround(bool) override { return wrap; }
    bool tabToParent() override { return toParent; }
    bool tabIntoContainers() override { return intoContainers; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { reactInHook(); }
    void ensureVisible(int, int, int, int) override { }

    // Paints this container's controls and those of the containers nested in it, all of which
    // share the panel widget.
    void paintTree(QPaintEvent* e)
    {
        // The nested containers are gathered first and painted last, so their controls lie on top
        // of this container's own.
        std::vector<StressContainer*> nested;
        for (int i = 0; i < tsuCount(); ++i) {
            // queryInterface hands the container out as a void pointer, so the first cast must go
            // back to tesselContainer before the cast down to the host's class. A direct cast from
            // void to StressContainer would not adjust the address.
            if (void* c = tsuSelect(i)->queryInterface(0))
                nested.push_back(static_cast<StressContainer*>(static_cast<tesselContainer*>(c)));
        }
        tesselContainer::paintEvent(e);
        for (StressContainer* c : nested)
            c->paintTree(e);
    }

    using tesselContainer::setGeometryCached;
    using tesselContainer::tsGeometryChanged;

    // What hit-testing must answer: the first enabled and visible control of the list whose
    // area, as the host keeps it now, holds the point.
    tessel* hostHit(int x, int y)
    {
        // List order decides between overlapping controls. Nested containers do not answer as a
        // tessel and are skipped, so the result is a direct child of this container or null.
        for (int i = 0; i < tsuCount(); ++i) {
            auto* t = static_cast<tessel*>(tsuSelect(i)->queryInterface(1));
            if (!t || !t->isEnabled() || !t->isVisible())
                continue;
            const ts_geometry& g = t->tsGeometry();
            // The right and bottom edges are outside: an area at x 10 with width 300 holds 10 to
            // 309. An area of zero width or height holds no point.
            if (QRect(g.x, g.y, g.width, g.height).contains(x, y))
                return t;
        }
        return nullptr;
    }

    bool wrap = false;
    bool toParent = true;
    bool intoContainers = true;

private:
    QPointer<QWidget> m_panel;
};

// The root of a panel tree. It takes the focus when no widget has it and is the group filter,
// so that keys reach the tree while a group is selected without a widget.
class StressPanel : public QWidget, public StressContainer
{
public:
    // QWidget is the first base class, so it is already constructed when StressContainer stores a
    // guarded pointer to it. Swapping the bases would have that pointer made from a widget that
    // does not exist yet.
    StressPanel() : QWidget(nullptr), StressContainer(nullptr, this)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(400, 300);
        setGroupFilter(this);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paintTree(e); }
};

// The host's account of one union of its panel trees.
struct Node
{
    int id = 0;
    // A node has either a control or a container. For the root of a tree the container and the
    // panel are the same object, and the panel pointer is what marks the node as a root.
    StressControl* control = nullptr;
    StressContainer* container = nullptr;
    StressPanel* panel = nullptr;
    // The container whose list holds the union.
    Node* parent = nullptr;
    // The container that deletes the union; null when the host deletes it.
    Node* deleter = nullptr;
    // Containers only: the tree whose panel widget they paint on.
    int home = -1;

    tesselUnion* unionPart() const
    {
        return control ? static_cast<tesselUnion*>(control) : static_cast<tesselUnion*>(container);
    }
    // Gives names such as P1, K4 or C7 for the report. Ids are not reused within a run, so a name
    // in the list of recent operations means the same union throughout.
    QString name() const
    {
        const QLatin1Char kind = panel ? QLatin1Char('P')
            : control                  ? QLatin1Char('C')
                                       : QLatin1Char('K');
        return kind + QString::number(id);
    }
};

class Stress;
// The run whose host may react, or null. It is null while existingKinds probes the library and in
// the fixed scenarios, so their hooks do nothing.
Stress* hostileHost = nullptr;

class Stress
{
public:
    Stress(quint32 seed, std::vector<int> kinds)
        : m_seed(seed)
        , m_rand(seed)
        , m_kinds(std::move(kinds))
        , m_trace(qEnvironmentVariableIntValue("TESSEL_STRESS_TRACE") != 0)
    {
        // The kinds that addEnumeration can give a list of choices. The result is empty if the
        // library builds none of them, and populate tests for that before it picks one.
        for (int k : m_kinds) {
            if (k == tse::tsEnum || k == tse::tsEnumField || k == tse::tsToolButton
                || k == tse::tsRadioButton)
                m_runKinds.push_back(k);
        }
        // The handler counts messages, so that opKey can compare the count before and after a key
        // press. One text is expected, and any other is recorded as a failure, since the handler
        // has no way to stop the run itself.
        setMessageBoxHandler([this](const char* text) {
            ++m_messages;
            if (qstrcmp(text, "...remote...") != 0)
                fail(QStringLiteral("unexpected message \"%1\"").arg(QString::fromLatin1(text)));
        });
        // A window outside both panels. Activating it takes the focus away from the trees, and it
        // is placed below them so that it does not cover them.
        m_decoy.resize(100, 100);
        m_decoy.move(600, 400);
        m_decoy.show();
        hostileHost = this;
    }

    ~Stress()
    {
        // Must come first: the deletions below may run hooks, and those must not reach a host that
        // is being taken apart.
        hostileHost = nullptr;
        while (!m_nodes.empty()) {
            Node* n = nullptr;
            for (const auto& candidate : m_nodes) {
                // Picks a node that nothing else deletes; destroy() then takes along whatever it
                // owns and removes those nodes from the account. Deleting an owned node here as
                // well would delete it twice. If all the nodes left have a deleter, the loop ends
                // instead of spinning.
                if (!candidate->deleter) {
                    n = candidate.get();
                    break;
                }
            }
            if (!n)
                break;
            destroy(n);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handler captures this object, so it must be removed before the object is gone. The
        // settings after it are global and would otherwise carry over into the next seed.
        setMessageBoxHandler({});
        MessageService::setInRemote(false);
        MessageService::setRemoteUpdate(false);
        MessageService::setAllowedKeyPredicate({});
        g_pDialog = nullptr;
    }

    // Returns what broke, with the seed and the operation, or an empty string.
    QString run(int operations)
    {
        for (int slot = 0; slot < 2; ++slot)
            buildTree(slot);
        // The second panel was shown last and may hold the activation, so the first one is
        // activated explicitly to give each run the same start. The state after building is
        // checked as operation 0, before anything random happens to it.
        activate(m_roots[0]->panel);
        settle();
        if (QString broken = verdict(); !broken.isEmpty())
            return report(0, broken);
        for (int op = 1; op <= operations; ++op) {
            // Cleared before the step, because building the trees and earlier operations may have
            // left notes in it.
            m_current = QString();
            step();
            settle();
            if (QString broken = verdict(); !broken.isEmpty())
                return report(op, broken);
            // Stored after the check has passed, so a failing operation appears once in the
            // report, apart from the ones before it. The list keeps the last 25.
            m_recent.push_back(m_current);
            if (m_recent.size() > 25)
                m_recent.pop_front();
        }
        return QString();
    }

private:
    // --- bookkeeping ------------------------------------------------------------------------

    void note(const QString& what)
    {
        // One operation may leave several notes, for instance its own and that of a reaction
        // inside a hook. They are joined into one line in the order they happened. The trace goes
        // out at once, so it shows what was under way if the library call then crashes.
        m_current += m_current.isEmpty() ? what : QStringLiteral("; ") + what;
        if (m_trace)
            std::fprintf(stderr, "seed %u: %s\n", m_seed, qPrintable(what));
    }

    void fail(const QString& what)
    {
        // Keeps the first failure, because later ones may just follow from it. Code deep inside a
        // hook cannot return an error, so it records one here and verdict() picks it up after the
        // operation.
        if (m_failure.isEmpty())
            m_failure = what;
    }

    QString report(int op, const QString& broken) const
    {
        // The two texts go in through a single arg() call, which fills both places in one pass.
        // With two calls, a percent sign and digit inside the first text would be taken for a
        // placeholder.
        QString out = QStringLiteral("seed %1, operation %2: %3\n  operation %2: %4")
                          .arg(m_seed)
                          .arg(op)
                          .arg(broken, m_current);
        out += QStringLiteral("\n  before it (oldest first):");
        for (const QString& line : m_recent)
            out += QStringLiteral("\n    ") + line;
        return out;
    }

    QString verdict()
    {
        // A recorded failure goes first, since it is closer to the cause than what check() would
        // find afterwards.
        if (!m_failure.isEmpty())
            return m_failure;
        // A QTRY_VERIFY that fails returns just from the function it stands in. Asking the test
        // framework here is how the run learns of it and stops.
        if (QTest::currentTestFailed())
            return QStringLiteral("a wait failed");
        return check();
    }

    Node* addNode(std::unique_ptr<Node> n)
    {
        n->id = ++m_lastId;
        m_nodes.push_back(std::move(n));
        return m_nodes.back().get();
    }

    // The root of the tree the union stands in, or null when it stands in none.
    Node* rootOf(const Node* n) const
    {
        // Climbs the parent links up to a node that has a panel. A union that was put aside, or
        // that sits inside such a container, reaches the end without one and gives null.
        while (n && !n->panel)
            n = n->parent;
        return const_cast<Node*>(n);
    }

    int depthOf(const Node* n) const
    {
        int depth = 0;
        for (; n && n->parent; n = n->parent)
            ++depth;
        return depth;
    }

    // Returns the nodes in the order of m_nodes, which is the order of creation. Random picks
    // depend on this order: sorting by address, for example, would make a seed behave differently
    // from run to run. The roots count as containers.
    std::vector<Node*> nodes(bool controls, bool containers) const
    {
        std::vector<Node*> out;
        for (const auto& n : m_nodes) {
            if ((controls && n->control) || (containers && n->container))
                out.push_back(n.get());
        }
        return out;
    }

    // The root itself is part of the result, so the list is never empty for a live root and may be
    // passed to pick() directly.
    std::vector<Node*> containersIn(const Node* root) const
    {
        std::vector<Node*> out;
        for (Node* n : nodes(false, true)) {
            if (rootOf(n) == root)
                out.push_back(n);
        }
        return out;
    }

    std::vector<Node*> childrenOf(const Node* c, bool controls, bool containers) const
    {
        std::vector<Node*> out;
        for (Node* n : nodes(controls, containers)) {
            if (n->parent == c)
                out.push_back(n);
        }
        return out;
    }

    int controlsIn(const Node* root) const
    {
        int count = 0;
        for (Node* n : nodes(true, false))
            count += rootOf(n) == root ? 1 : 0;
        return count;
    }

    Node* randomRoot()
    {
        std::vector<Node*> roots;
        for (Node* r : m_roots) {
            if (r)
                roots.push_back(r);
        }
        return roots.empty() ? nullptr : m_rand.pick(roots);
    }

    // A container of a live tree, nested or root.
    Node* randomLiveContainer()
    {
        Node* root = randomRoot();
        return root ? m_rand.pick(containersIn(root)) : nullptr;
    }

    // Chooses among all controls of the account, also those that are in no tree at the moment.
    // Operations thus also run on controls without a parent container.
    Node* randomControl()
    {
        const std::vector<Node*> controls = nodes(true, false);
        return controls.empty() ? nullptr : m_rand.pick(controls);
    }

    tse* randomElement(StressControl* c)
    {
        if (!c || c->elements.empty())
            return nullptr;
        return c->elements[size_t(m_rand.below(int(c->elements.size())))].element;
    }

    // Gives the control and the index, such as C7.2, and a question mark for an element that is in
    // no control's account. The element is compared but not followed, so a stale pointer in a
    // record can still be reported.
    QString nameOf(const tse* e) const
    {
        if (!e)
            return QStringLiteral("-");
        for (const auto& n : m_nodes) {
            if (!n->control)
                continue;
            for (size_t i = 0; i < n->control->elements.size(); ++i) {
                if (n->control->elements[i].element == e)
                    return QStringLiteral("%1.%2").arg(n->name()).arg(i);
            }
        }
        return QStringLiteral("?");
    }

    // Compares addresses without following the argument, so it is also usable for a pointer that
    // may be stale. Null gives null.
    Node* nodeOf(const tesselUnion* u) const
    {
        for (const auto& n : m_nodes) {
            if (n->unionPart() == u)
                return n.get();
        }
        return nullptr;
    }

    // --- texts --------------------------------------------------------------------------------

    QByteArray someBytes()
    {
        static const char* const samples[] = {"", "Show", "Exec", "...", "<", ">", "Level",
            "10 \xB0\x43", "5 \xEA", "line\nfeed", "\xA5\xFE\xFF", "12.5"};
        if (m_rand.chance(70))
            return samples[m_rand.below(int(std::size(samples)))];
        // Zero bytes are left out, because the texts are handed over as C strings and would end
        // there. The length is 0 to 39.
        QByteArray bytes;
        const int length = m_rand.below(40);
        for (int i = 0; i < length; ++i)
            bytes.append(char(m_rand.between(1, 255)));
        return bytes;
    }

    // Numbers that are not negative start with a space, the same sign column that formatValue
    // writes, for example " 42" or " 42.7" beside "-42". Some samples are no numbers at all, or
    // are empty, to see what a numeric element does with them.
    QByteArray numberBytes()
    {
        static const char* const samples[]
            = {" 12.5", "-3.25", " 0", "-12", " 99", " 1.5E3", "abc", "", " 0.001", "-0"};
        if (m_rand.chance(60))
            return samples[m_rand.below(int(std::size(samples)))];
        const int value = m_rand.between(-99999, 99999);
        QByteArray text = QByteArray::number(value);
        if (value >= 0)
            text.prepend(' ');
        if (m_rand.chance(50))
            text += '.' + QByteArray::number(m_rand.below(100));
        return text;
    }

    // Null is a valid answer and is given in about one case of twelve. Any other text belongs to
    // the control, so it may be handed to that control's elements but not to another's, which
    // could live longer.
    const char* someText(StressControl* c, bool numeric)
    {
        if (m_rand.chance(8))
            return nullptr;
        return c->keep(numeric ? numberBytes() : someBytes());
    }

    QByteArrayList* someList(StressControl* c)
    {
        QByteArrayList list;
        const int count = m_rand.below(6);
        for (int i = 0; i < count; ++i)
            list.append(someBytes());
        return c->keepList(list);
    }

    // --- building -----------------------------------------------------------------------------

    tse* addElement(StressControl* c, int kind, int x, int width)
    {
        // A start value that no control here reaches as a count. If tseCreate does not set the
        // number, the comparison below reports it.
        ushort number = 0xBEEF;
        tse* e = c->tseCreate(tse::tsetype(kind), number);
        if (!e) {
            fail(QStringLiteral("tseCreate(%1) refused a kind that exists").arg(kind));
            return nullptr;
        }
        // Compared before the new element is stored, so the first element must get 0, the second
        // 1, and so on.
        if (number != c->elements.size())
            fail(QStringLiteral("tseCreate numbered an element %1 after %2 elements")
                     .arg(number)
                     .arg(c->elements.size()));
        // Must come before setText, which looks the element up in this list; otherwise the text
        // would not be stored.
        c->elements.push_back({e, nullptr});
        // A few elements get an area that may lie partly or wholly outside the control or have no
        // size at all.
        if (m_rand.chance(8))
            e->setGeometry(short(m_rand.between(-40, 300)), short(m_rand.between(-20, 60)),
                ushort(m_rand.between(0, 300)), ushort(m_rand.between(0, 80)));
        else
            e->setGeometry(short(x), 0, ushort(width), c->area.height);
        c->setText(e, someText(c, isNumericKind(kind)));
        // This changes the element without the account knowing, so the stored text stays the one
        // set just above.
        if (m_rand.chance(10))
            e->updateText(someText(c, false), someText(c, false));
        if (m_rand.chance(30))
            e->setButtonOnChecked(m_rand.chance(50));
        // Marks an element as grouped although it is not part of a run made by addEnumeration.
        if (m_rand.chance(5))
            e->setGroup(true);
        return e;
    }

    // A choice element, or a run of grouped buttons that show one list.
    void addEnumeration(StressControl* c, int x, int width)
    {
        const int kind = m_rand.pick(m_runKinds);
        const int first = int(c->elements.size());
        const bool single = kind == tse::tsEnum || kind == tse::tsEnumField;
        const int count = single ? 1 : m_rand.between(2, 4);
        for (int i = 0; i < count; ++i) {
            // The multiplication comes before the division, so rounding does not add up: for width
            // 100 and three buttons the offsets are 0, 33 and 66, and each is 33 wide.
            if (tse* e = addElement(c, kind, x + i * width / count, width / count))
                e->setGroup(!single);
        }
        QByteArrayList* list = someList(c);
        c->updateEnumParams(ushort(first), list);
        // The index may equal the size of the list, one past the last entry, and for an empty list
        // it is 0. Both name an entry that does not exist.
        c->updateEnumSelect(ushort(m_rand.below(int(list->size()) + 1)));
    }

    void populate(StressControl* c)
    {
        const int count = m_rand.below(6);
        // At least 8 wide even in a narrow control: 20 / 5 would give 4, so the elements get 8 and
        // the last ones run past the control's edge.
        const int width = count ? qMax(8, c->area.width / count) : 0;
        for (int i = 0; i < count; ++i) {
            if (!m_runKinds.empty() && m_rand.chance(20))
                addEnumeration(c, i * width, width);
            else
                addElement(c, m_rand.pick(m_kinds), i * width, width);
        }
    }

    // The area may start left of or above the panel, reach past it, or have no width or height.
    // Most controls are enabled and visible; the rest give navigation and hit-testing something to
    // skip.
    StressControl* makeControl()
    {
        const ts_geometry area {short(m_rand.between(-20, 360)), short(m_rand.between(-10, 280)),
            ushort(m_rand.between(0, 220)), ushort(m_rand.between(0, 50))};
        auto* c = new StressControl(area, ushort(m_rand.between(0, 3)), m_rand.chance(80));
        c->setEnabled(m_rand.chance(85));
        c->setVisible(m_rand.chance(85));
        return c;
    }

    Node* addControl(Node* parent)
    {
        auto n = std::make_unique<Node>();
        n->control = makeControl();
        const bool own = m_rand.chance(50);
        const bool populateFirst = m_rand.chance(50);
        // Elements are created before or after the control joins the container, since a host may
        // do either. Both orders must lead to the same agreement between records and account.
        if (populateFirst)
            populate(n->control);
        parent->container->addTSU(n->control, own);
        n->parent = parent;
        // Must match the flag given to addTSU. If the two differed, the host would delete a
        // control a second time or leak it.
        n->deleter = own ? parent : nullptr;
        if (!populateFirst)
            populate(n->control);
        return addNode(std::move(n));
    }

    Node* addContainer(Node* parent)
    {
        // The parent must stand in a live tree, as the new container paints on the panel of that
        // tree's root.
        Node* root = rootOf(parent);
        auto n = std::make_unique<Node>();
        n->container = new StressContainer(parent->container, root->panel);
        n->container->wrap = m_rand.chance(30);
        n->container->toParent = m_rand.chance(80);
        n->container->intoContainers = m_rand.chance(80);
        n->container->setGeometryCached(m_rand.chance(50));
        n->home = root->home;
        const bool own = m_rand.chance(50);
        parent->container->addTSU(n->container, own);
        n->parent = parent;
        n->deleter = own ? parent : nullptr;
        // The unique_ptr is empty after the move, so the code below goes through the returned
        // node.
        Node* added = addNode(std::move(n));
        const int controls = m_rand.between(0, 4);
        for (int i = 0; i < controls; ++i)
            addControl(added);
        return added;
    }

    void buildTree(int slot)
    {
        auto n = std::make_unique<Node>();
        n->panel = new StressPanel;
        n->container = n->panel;
        // The number is new for each tree, also when a slot is rebuilt. Containers left from an
        // earlier tree therefore cannot match the new one by accident.
        n->home = ++m_lastTree;
        n->panel->wrap = m_rand.chance(50);
        n->panel->intoContainers = m_rand.chance(85);
        n->panel->setGeometryCached(m_rand.chance(50));
        // The panels are 400 wide, so an offset of 420 places them side by side without overlap.
        n->panel->move(slot * 420, 0);
        Node* root = addNode(std::move(n));
        m_roots[slot] = root;
        const int controls = m_rand.between(2, 6);
        for (int i = 0; i < controls; ++i)
            addControl(root);
        const int containers = m_rand.between(0, 3);
        for (int i = 0; i < containers; ++i) {
            Node* c = addContainer(root);
            if (m_rand.chance(30))
                addContainer(c);
        }
        root->panel->show();
        if (!QTest::qWaitForWindowExposed(root->panel))
            fail(QStringLiteral("a panel was never exposed"));
    }

    // --- tear-down ----------------------------------------------------------------------------

    // Deletes the union and updates the account as the library is expected to: what the union
    // owns goes with it, what it holds without owning is left outside any container.
    void destroy(Node* n)
    {
        Node* root = n->panel ? n : nullptr;
        // The object is deleted through the pointer of its real kind, and before forget(), because
        // the node that holds the pointer is freed there. The caller must not use the node, or any
        // node it owned, after this returns.
        if (root) {
            delete root->panel;
        } else if (n->control) {
            delete n->control;
        } else {
            delete n->container;
        }
        forget(n);
        if (root) {
            for (Node*& slot : m_roots) {
                if (slot == root)
                    slot = nullptr;
            }
        }
    }

    // Forgets the node and everything it deletes, in turn. Ownership may form a cycle (a
    // container that owns one it was added to): each node is visited once.
    void forget(Node* n)
    {
        // The list grows while it is walked, so the loop uses an index. Example: K3 owns C4 and
        // holds C5 without owning it. The list becomes K3, C4; C5 stays in the account with a null
        // parent and can be added again later.
        std::vector<Node*> gone {n};
        for (std::size_t i = 0; i < gone.size(); ++i) {
            for (const auto& m : m_nodes) {
                if (m->deleter == gone[i]
                    && std::find(gone.begin(), gone.end(), m.get()) == gone.end())
                    gone.push_back(m.get());
            }
        }
        // Done before the erase, while the links still point to existing nodes. A link left behind
        // would make rootOf() follow freed memory.
        for (const auto& m : m_nodes) {
            if (std::find(gone.begin(), gone.end(), m->parent) != gone.end())
                m->parent = nullptr;
        }
        m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                          [&gone](const std::unique_ptr<Node>& m) {
                              return std::find(gone.begin(), gone.end(), m.get()) != gone.end();
                          }),
            m_nodes.end());
    }

    // Nested containers paint on the panel of their own tree: when that panel is gone, so are
    // they.
    void dropHomeless(int home)
    {
        // Starts again from the beginning after each deletion, because destroy() removes one or
        // more nodes from the list being scanned.
        for (;;) {
            Node* victim = nullptr;
            for (const auto& n : m_nodes) {
                // The same rule as deletable(): a container whose deleter is not the one holding
                // it is passed over, since that owner will delete it.
                if (n->container && !n->panel && n->home == home
                    && (!n->deleter || n->deleter == n->parent)) {
                    victim = n.get();
                    break;
                }
            }
            if (!victim)
                return;
            destroy(victim);
        }
    }

    // --- waiting ------------------------------------------------------------------------------

    void activate(QWidget* w)
    {
        w->activateWindow();
        // Only noted, not a failure: whether a window becomes active is up to the window system as
        // well. The note explains a later difference between two runs.
        if (!QTest::qWaitForWindowActive(w))
            note(QStringLiteral("(window did not become active)"));
    }

    // A button that animates a click (Return) clicks after a timer; waiting for it here keeps
    // every run of a seed the same, whatever the machine's speed.
    void finishAnimatedClicks()
    {
        for (Node* r : m_roots) {
            if (!r)
                continue;
            const QList<QAbstractButton*> buttons = r->panel->findChildren<QAbstractButton*>();
            for (QAbstractButton* b : buttons) {
                // Waiting runs the event loop, and the click may delete the button. The guarded
                // pointer then turns null, which also ends the wait.
                QPointer<QAbstractButton> button(b);
                if (button->isDown())
                    QTRY_VERIFY(!button || !button->isDown());
            }
        }
    }

    void settle()
    {
        // Deleted widgets must be gone before the buttons are searched, and what the clicks and
        // the other events delete must be gone before check() looks for leftovers. The deferred
        // deletions are sent explicitly because processEvents() alone does not deliver those
        // posted at this loop level.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        finishAnimatedClicks();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // --- operations ---------------------------------------------------------------------------

public:
    // A hook of the host runs. Only during the operations that use nothing of the account after
    // their call into the library, at most once an operation and never inside its own reaction.
    void react()
    {
        // The dice is drawn last, so hooks that may not react do not use up random numbers. A
        // permitted hook reacts in 4 of 100 cases.
        if (!m_hostileAllowed || m_reacted || m_rand.below(100) >= 4)
            return;
        // Set before acting, because the calls below enter the library and may run hooks again.
        m_reacted = true;
        switch (m_rand.below(6)) {
        case 0:
        case 1: {
            std::vector<Node*> victims;
            for (Node* n : nodes(true, m_rand.chance(20))) {
                if (!n->panel && deletable(n))
                    victims.push_back(n);
            }
            if (victims.empty())
                return;
            Node* n = m_rand.pick(victims);
            note(QStringLiteral("(in a hook) destroy %1").arg(n->name()));
            // This may be the control whose hook is running. That is why the hooks call
            // reactInHook() as their last statement, and why nothing is read from the node
            // afterwards.
            destroy(n);
            return;
        }
        case 2: {
            Node* c = randomLiveContainer();
            Node* owner = randomControl();
            tse* e = owner ? randomElement(owner->control) : nullptr;
            if (!c || !e)
                return;
            note(QStringLiteral("(in a hook) %1 activateTse(%2)").arg(c->name(), nameOf(e)));
            // The container and the element are chosen independently, so the element may belong to
            // another container, another tree or no tree at all.
            c->container->activateTse(e, tesselContainer::atHost);
            return;
        }
        case 3:
            if (Node* c = randomLiveContainer()) {
                const int key = m_rand.pick(std::vector<int> {Qt::Key_Tab, Qt::Key_Backtab});
                note(QStringLiteral("(in a hook) %1 tab(%2)")
                         .arg(c->name(), QKeySequence(key).toString()));
                c->container->tab(key);
            }
            return;
        // Changes one control while the library is in the middle of an operation. It may be the
        // active control, the one navigation is about to reach, or an unrelated one.
        case 4: {
            Node* c = randomControl();
            if (!c)
                return;
            const bool hide = m_rand.chance(50);
            note(QStringLiteral("(in a hook) %1 %2")
                     .arg(c->name(),
                         hide ? QStringLiteral("setVisible(false)")
                              : QStringLiteral("setEnabled(false)")));
            if (hide)
                c->control->setVisible(false);
            else
                c->control->setEnabled(false);
            return;
        }
        default:
            if (Node* c = randomLiveContainer()) {
                note(QStringLiteral("(in a hook) %1 resetTabFocus").arg(c->name()));
                c->container->resetTabFocus();
            }
            return;
        }
    }

private:
    void step()
    {
        m_reacted = false;
        const int dice = m_rand.below(100);
        // These use nothing of the account after calling the library: a hook may change it.
        m_hostileAllowed = dice < 50 || (dice >= 69 && dice < 73) || (dice >= 87 && dice != 90);
        // Switches reactions off again when the step ends, on each return path. The hooks that run
        // later, while settle() handles events, then leave the trees alone.
        struct Reset
        {
            bool& flag;
            ~Reset() { flag = false; }
        } reset {m_hostileAllowed};
        // The ranges are weights out of 100: 18 mouse, 4 element, 28 key, 16 host update, 3
        // remote, 4 focus, 2 replace, 2 delete all, 4 destroy, 4 create, 2 add again, 3 reset, 1
        // dialog and 9 navigation.
        if (dice < 18)
            opMouse();
        else if (dice < 22)
            opActivateElement();
        else if (dice < 50)
            opKey();
        else if (dice < 66)
            opHostUpdate();
        else if (dice < 69)
            opRemote();
        else if (dice < 73)
            opFocus();
        else if (dice < 75)
            opReplace();
        else if (dice < 77)
            opDeleteAll();
        else if (dice < 81)
            opDestroy();
        else if (dice < 85)
            opCreate();
        else if (dice < 87)
            opReAdd();
        else if (dice < 90)
            opResetTabFocus();
        else if (dice < 91)
            opDialog();
        else
            opHostNavigation();
    }

    void opMouse()
    {
        Node* c = randomLiveContainer();
        if (!c)
            return;
        const std::vector<Node*> controls = childrenOf(c, true, false);
        // The fallback point may lie outside the panel. In most cases a point inside one of the
        // container's own controls replaces it; qMax gives a control without width or height its
        // corner point.
        int x = m_rand.between(-50, 450);
        int y = m_rand.between(-50, 350);
        if (!controls.empty() && m_rand.chance(80)) {
            const ts_geometry& g = m_rand.pick(controls)->control->area;
            x = g.x + m_rand.below(qMax(1, int(g.width)));
            y = g.y + m_rand.below(qMax(1, int(g.height)));
        }
        const int type = m_rand.pick(std::vector<int> {0, 1, 5, 7});
        note(
            QStringLiteral("%1 activateTseAtPos(%2,%3,%4)").arg(c->name()).arg(x).arg(y).arg(type));
        // Compared before the activation, which may move the state on or run a hook. With cached
        // geometry the library answers from its copy, while hostHit() asks the controls, so a
        // stale copy shows up here.
        if (c->container->tesselAtPoint(x, y, false) != c->container->hostHit(x, y))
            fail(QStringLiteral("hit-testing found another control than the host's areas say"));
        c->container->activateTseAtPos(x, y, tesselContainer::te_ActivationType(type));
    }

    void opActivateElement()
    {
        Node* c = randomLiveContainer();
        Node* owner = randomControl();
        if (!c)
            return;
        // Null is passed on purpose now and then, and also when the chosen control has no
        // elements.
        tse* e = owner && m_rand.chance(95) ? randomElement(owner->control) : nullptr;
        note(QStringLiteral("%1 activateTse(%2)").arg(c->name(), nameOf(e)));
        c->container->activateTse(e, tesselContainer::atHost);
    }

    void opKey()
    {
        // Keys that are listed twice are drawn twice as often. The same goes for the empty
        // modifier below, which stands for four cases of nine.
        static const std::vector<int> keys = {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up,
            Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return,
            Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Space, Qt::Key_0,
            Qt::Key_1, Qt::Key_5, Qt::Key_9, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Asterisk,
            Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Home, Qt::Key_End, Qt::Key_A,
            Qt::Key_V, Qt::Key_Colon};
        static const std::vector<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier, Qt::NoModifier,
            Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
            Qt::KeypadModifier, Qt::ShiftModifier | Qt::ControlModifier};
        // Focus that left the panels mostly comes back before the next key.
        const QWidget* window = QApplication::activeWindow();
        // Without this, many keys in a row could go to the other window after opFocus activated
        // it, and the trees would see little input.
        if ((!window || window == &m_decoy) && m_rand.chance(70)) {
            if (Node* root = randomRoot()) {
                note(QStringLiteral("activate %1").arg(root->name()));
                activate(root->panel);
            }
        }
        // The key goes to the widget that has the focus, which may be a library widget or the
        // other window. A panel gets it directly if nothing has the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            Node* root = randomRoot();
            target = root ? root->panel : nullptr;
        }
        if (!target)
            return;
        const int key = m_rand.pick(keys);
        const Qt::KeyboardModifiers mods = m_rand.pick(modifiers);
        note(QStringLiteral("key %1 mods %2 to %3")
                 .arg(QKeySequence(key).toString())
                 .arg(int(mods), 0, 16)
                 .arg(target->objectName().isEmpty()
                         ? QString::fromLatin1(target->metaObject()->className())
                         : target->objectName()));
        // The modifier keys are pressed first, each an input of its own.
        int presses = 1;
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            presses += mods.testFlag(m) ? 1 : 0;
        // After the key click, only this count and the service's state are read. The click may
        // have deleted the target or changed the account.
        const int before = m_messages;
        QTest::keyClick(target, Qt::Key(key), mods);
        if (m_messages > before + presses)
            fail(QStringLiteral("%1 key presses gave %2 messages")
                     .arg(presses)
                     .arg(m_messages - before));
        if (!MessageService::isInRemote() && m_messages != before)
            fail(QStringLiteral("a message outside remote operation"));
    }

    void opHostUpdate()
    {
        Node* n = randomControl();
        if (!n)
            return;
        StressControl* c = n->control;
        tse* e = randomElement(c);
        // Mode changes matter most on the element that has a widget.
        if (m_rand.chance(40)) {
            // Takes the active element of a random tree instead, if there is one. With nothing
            // active, nodeOf(null) finds no owner and the random choice from above stays.
            if (Node* root = randomRoot()) {
                tse* active = root->container->groupSharedAttrs()->activeTse;
                if (Node* owner = nodeOf(active ? active->parentTessel() : nullptr)) {
                    n = owner;
                    c = owner->control;
                    e = active;
                }
            }
        }
        const QString where = n->name() + QLatin1Char(' ') + nameOf(e);
        switch (m_rand.below(16)) {
        case 0:
        case 1:
            if (e) {
                note(where + QStringLiteral(" updateText"));
                c->setText(e, someText(c, isNumericKind(e->type())));
            }
            break;
        // The two texts do not go into the account, so a later Escape returns the element to the
        // text stored by setText.
        case 2:
            if (e) {
                note(where + QStringLiteral(" updateText(a,b)"));
                e->updateText(someText(c, false), someText(c, false));
            }
            break;
        case 3:
            if (e) {
                note(where + QStringLiteral(" setButtonOnChecked"));
                e->setButtonOnChecked(m_rand.chance(50));
            }
            break;
        case 4:
            if (e) {
                note(where + QStringLiteral(" updateInt"));
                e->updateInt(m_rand.between(-5, 5));
            }
            break;
        case 5:
        case 6:
            if (e) {
                const int mode = m_rand.below(4);
                note(where + QStringLiteral(" setInputMode(%1)").arg(mode));
                e->setInputMode(tse::te_inputmode(mode));
            }
            break;
        case 7:
            if (e) {
                note(where + QStringLiteral(" setGroup / setFocus / look"));
                e->setFocus(m_rand.chance(50));
                if (m_rand.chance(20))
                    e->setGroup(!e->group());
                e->set3dLook(m_rand.chance(50));
                e->setTextAlignment(m_rand.pick(std::vector<int> {0x41, 0x42, 0x84, 0x104}));
                e->setLabelAlignment(0x41);
            }
            break;
        case 8:
            if (e) {
                note(where + QStringLiteral(" setLabelColor"));
                e->setLabelColor(m_rand.chance(20) ? QColor() : QColor(Qt::darkRed));
            }
            break;
        case 9:
            note(where + QStringLiteral(" setEnabled/setVisible"));
            c->setEnabled(m_rand.chance(80));
            c->setVisible(m_rand.chance(80));
            break;
        case 10:
        case 11: {
            // Reaches up to one past the next free number, so some calls name an element that does
            // not exist.
            const int number = m_rand.below(int(c->elements.size()) + 2);
            note(where + QStringLiteral(" updateEnumParams(%1)").arg(number));
            c->updateEnumParams(ushort(number), someList(c));
            break;
        }
        case 12:
        case 13: {
            // The largest ushort value or 0 to 6. Lists have at most five entries, so an index of
            // 5 or 6 is past the end of any of them.
            const int index = m_rand.chance(10) ? 65535 : m_rand.below(7);
            note(where + QStringLiteral(" updateEnumSelect(%1)").arg(index));
            c->updateEnumSelect(ushort(index));
            break;
        }
        case 14:
            if (e) {
                note(where + QStringLiteral(" setGeometry"));
                e->setGeometry(short(m_rand.between(-30, 200)), short(m_rand.between(-10, 40)),
                    ushort(m_rand.between(0, 200)), ushort(m_rand.between(0, 60)));
            }
            break;
        default:
            note(where + QStringLiteral(" moves / autoConnect"));
            c->area.x = short(m_rand.between(-20, 360));
            c->area.y = short(m_rand.between(-10, 280));
            // The host keeps its promise to a container that copies the areas.
            if (Node* parent = n->parent)
                parent->container->tsGeometryChanged();
            c->setAutoConnect(m_rand.chance(80));
            c->redraw();
            break;
        }
    }

    void opRemote()
    {
        // The two flags are drawn separately, so all four combinations occur. The settings are
        // global and last until the next opRemote, across the operations in between.
        const bool remote = m_rand.chance(50);
        const bool update = m_rand.chance(50);
        const int keys = m_rand.below(3);
        note(QStringLiteral("remote %1 update %2 allowed %3").arg(remote).arg(update).arg(keys));
        MessageService::setInRemote(remote);
        MessageService::setRemoteUpdate(update);
        // No predicate, one that lets through four navigation keys, or one that lets through all
        // keys.
        if (keys == 0) {
            MessageService::setAllowedKeyPredicate({});
        } else if (keys == 1) {
            MessageService::setAllowedKeyPredicate([](QKeyEvent* e) {
                return e->key() == Qt::Key_Left || e->key() == Qt::Key_Right
                    || e->key() == Qt::Key_Home || e->key() == Qt::Key_End;
            });
        } else {
            MessageService::setAllowedKeyPredicate([](QKeyEvent*) { return true; });
        }
    }

    void opFocus()
    {
        // Drawn in each case, also where no root is needed.
        Node* root = randomRoot();
        switch (m_rand.below(7)) {
        case 0:
            note(QStringLiteral("activate another window"));
            activate(&m_decoy);
            break;
        case 1:
            if (root) {
                note(QStringLiteral("activate %1").arg(root->name()));
                activate(root->panel);
            }
            break;
        case 2:
            if (QWidget* w = QApplication::focusWidget()) {
                note(QStringLiteral("clearFocus %1").arg(w->objectName()));
                w->clearFocus();
            }
            break;
        case 3:
            if (root) {
                if (QWidget* w = root->container->groupSharedAttrs()->activeWidget) {
                    note(QStringLiteral("%1 widget setFocus").arg(root->name()));
                    w->setFocus();
                }
            }
            break;
        case 4:
            if (root) {
                note(QStringLiteral("%1 panel setFocus").arg(root->name()));
                root->panel->setFocus();
            }
            break;
        case 5:
            if (root) {
                note(QStringLiteral("%1 restoreFocus").arg(root->name()));
                root->container->restoreFocus();
            }
            break;
        default:
            note(QStringLiteral("removeFocus"));
            // A static function of the library: it acts on whatever tree has the focus, so no
            // container is chosen for it.
            tesselContainer::removeFocus();
            break;
        }
    }

    // A union outside every container: one the host may put back.
    std::vector<Node*> orphans(bool controls, bool containers) const
    {
        std::vector<Node*> out;
        for (Node* n : nodes(controls, containers)) {
            // A root has no parent either, so panels must be left out explicitly.
            if (!n->parent && !n->panel)
                out.push_back(n);
        }
        return out;
    }

    void opReplace()
    {
        Node* c = randomLiveContainer();
        if (!c)
            return;
        std::vector<Node*> held = childrenOf(c, true, true);
        Node* old = nullptr;
        // Mostly a union that the container really holds. Otherwise any union of the account,
        // which may stand elsewhere or be a root, so that the refusal is tested as well.
        if (!held.empty() && m_rand.chance(75)) {
            old = m_rand.pick(held);
        } else {
            std::vector<Node*> all = nodes(true, true);
            old = m_rand.pick(all);
        }
        // The replacement comes from outside every container: a new control, a control put
        // aside, or a container of the same tree put aside.
        Node* repl = nullptr;
        // 0 to 5 makes a new control, 6 to 8 looks for a control that was put aside, and 9 also
        // accepts a container. If nothing suitable is found, a new control is made after all.
        const int source = m_rand.below(10);
        std::vector<Node*> candidates;
        if (source >= 6) {
            for (Node* o : orphans(true, source == 9)) {
                if (o->control || o->home == rootOf(c)->home)
                    candidates.push_back(o);
            }
        }
        if (!candidates.empty()) {
            repl = m_rand.pick(candidates);
        } else {
            auto n = std::make_unique<Node>();
            n->control = makeControl();
            populate(n->control);
            repl = addNode(std::move(n));
        }
        // Taken before the call: replacing must succeed exactly when the old union is held by this
        // container.
        const bool expected = old->parent == c;
        note(QStringLiteral("%1 replaceTSU(%2, %3)").arg(c->name(), old->name(), repl->name()));
        const bool replaced = c->container->replaceTSU(old->unionPart(), repl->unionPart());
        if (replaced != expected) {
            fail(QStringLiteral("replaceTSU returned %1").arg(replaced));
            return;
        }
        if (replaced) {
            // Only the holding changes. Both deleters stay as they were, so the old union, if
            // owned by the container, is still deleted by it, and the replacement is not owned
            // through this call. If the call was refused, a new control stays in the account
            // outside any container.
            old->parent = nullptr;
            repl->parent = c;
        }
    }

    void opDeleteAll()
    {
        Node* n = randomControl();
        if (!n)
            return;
        note(QStringLiteral("%1 tseDeleteAll").arg(n->name()));
        n->control->tseDeleteAll();
        // The elements are deleted by now, so the host's pointers to them must go. Numbering
        // starts again at 0, which addElement relies on when the control is filled anew.
        n->control->elements.clear();
        if (m_rand.chance(60))
            populate(n->control);
    }

    // The host may delete what no container deletes, or what the container that holds it owns.
    bool deletable(const Node* n) const { return !n->deleter || n->deleter == n->parent; }

    void opDestroy()
    {
        // One case of 20 rebuilds a tree, 13 delete a control and 6 a container.
        const int what = m_rand.below(20);
        if (what == 0) {
            const int slot = m_rand.below(2);
            Node* root = m_roots[slot];
            if (!root)
                return;
            note(QStringLiteral("destroy tree %1").arg(root->name()));
            // Copied first, because destroy() frees the node and dropHomeless() still needs the
            // number.
            const int home = root->home;
            destroy(root);
            dropHomeless(home);
            note(QStringLiteral("rebuild tree"));
            buildTree(slot);
            return;
        }
        std::vector<Node*> candidates;
        for (Node* n : nodes(what < 14, what >= 14)) {
            if (!n->panel && deletable(n))
                candidates.push_back(n);
        }
        if (candidates.empty())
            return;
        Node* n = m_rand.pick(candidates);
        note(QStringLiteral("destroy %1").arg(n->name()));
        destroy(n);
    }

    void opCreate()
    {
        Node* c = randomLiveContainer();
        if (!c)
            return;
        Node* root = rootOf(c);
        if (m_rand.chance(25)) {
            if (int(containersIn(root).size()) >= maxContainersPerTree || depthOf(c) >= maxDepth)
                return;
            // The note follows the call here, since the new node gets its name when it is created.
            Node* added = addContainer(c);
            note(QStringLiteral("%1 addTSU new container %2").arg(c->name(), added->name()));
            return;
        }
        if (controlsIn(root) >= maxControlsPerTree)
            return;
        Node* added = addControl(c);
        note(QStringLiteral("%1 addTSU new control %2").arg(c->name(), added->name()));
    }

    void opReAdd()
    {
        std::vector<Node*> candidates = orphans(true, true);
        if (candidates.empty())
            return;
        Node* u = m_rand.pick(candidates);
        Node* c = nullptr;
        if (u->control) {
            c = randomLiveContainer();
        } else {
            for (Node* r : m_roots) {
                // A container can return only to the tree whose panel it paints on. At most one
                // root carries that number; if that tree was rebuilt, there is none and the
                // operation ends.
                if (r && r->home == u->home)
                    c = m_rand.pick(containersIn(r));
            }
        }
        if (!c)
            return;
        // Owning it too would have two containers delete it.
        const bool own = !u->deleter && m_rand.chance(50);
        note(QStringLiteral("%1 addTSU(%2, own %3)").arg(c->name(), u->name()).arg(own));
        c->container->addTSU(u->unionPart(), own);
        u->parent = c;
        // Without ownership the former deleter stays: a union may be held by one container and
        // deleted by another.
        if (own)
            u->deleter = c;
    }

    void opResetTabFocus()
    {
        if (Node* c = randomLiveContainer()) {
            note(QStringLiteral("%1 resetTabFocus").arg(c->name()));
            c->container->resetTabFocus();
        }
    }

    void opDialog()
    {
        // Toggles the global pointer between null and a dialog of this object, so the state lasts
        // over the following operations.
        g_pDialog = g_pDialog ? nullptr : &m_dialog;
        note(QStringLiteral("dialog %1").arg(g_pDialog != nullptr));
    }

    void opHostNavigation()
    {
        Node* c = randomLiveContainer();
        if (!c)
            return;
        // Some of these keys are not tab keys, to see that tab() copes with a key it may not
        // handle.
        const int key = m_rand.pick(std::vector<int> {
            Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_A});
        note(QStringLiteral("%1 tab(%2)").arg(c->name(), QKeySequence(key).toString()));
        c->container->tab(key);
    }

    // --- invariants ---------------------------------------------------------------------------

    QString checkRecord(const Node* root)
    {
        const ts_group_shared_attrs* a = root->container->groupSharedAttrs();
        if (!a)
            return root->name() + QStringLiteral(": the root has no focus-state record");
        const Node* activeNode = nodeOf(a->activeTessel);
        // The beginning of each message: tree, state, active control and active element. A
        // question mark stands for a pointer that matches nothing in the account, and a dash for
        // null.
        const QString tree = QStringLiteral("%1 (state %2, control %3, element %4)")
                                 .arg(root->name())
                                 .arg(a->activationState)
                                 .arg(activeNode           ? activeNode->name()
                                         : a->activeTessel ? QStringLiteral("?")
                                                           : QStringLiteral("-"),
                                     nameOf(a->activeTse));
        if (a->rootContainer != root->container)
            return tree + QStringLiteral(": the record names another root container");

        // Runs after settle(), so frames whose deletion was posted are gone. What is left must be
        // the one frame the record names, or nothing if it names none.
        const QList<QFrame*> frames = root->panel->findChildren<QFrame*>(frameName);
        if (frames.size() > 1)
            return tree + QStringLiteral(": %1 activation frames alive").arg(frames.size());
        if (a->activeFrame && !frames.contains(a->activeFrame))
            return tree + QStringLiteral(": the record names a frame that is gone");
        if (!frames.isEmpty() && frames.first() != a->activeFrame)
            return tree + QStringLiteral(": a frame outlived its activation");
        // The two negations compare whether the pointers are null: both must be set or neither.
        if (!a->activeWidget != !a->activeFrame)
            return tree
                + QStringLiteral(": the record has a widget without frame or a frame "
                                 "without widget");

        Node* control = nodeOf(a->activeTessel);
        // Tested before anything follows the active element's pointer further down. The account
        // tells whether the control and the element still exist, so a stale pointer is reported
        // instead of being used.
        if (a->activeTessel && (!control || !control->control || rootOf(control) != root))
            return tree + QStringLiteral(": the active control is not a control of the tree");
        if (a->activeTse) {
            if (!control || !control->control->find(a->activeTse))
                return tree
                    + QStringLiteral(": the active element is not one of the active "
                                     "control's elements");
            if (a->activeTse->parentTessel() != a->activeTessel)
                return tree + QStringLiteral(": the active element has another owner");
        }

        // State 0 has nothing active. State 1 has a control selected without a widget, and an
        // element is optional. States 2 and 3 need an element and its widget.
        switch (a->activationState) {
        case 0:
            if (a->activeTessel || a->activeTse || a->activeWidget)
                return tree + QStringLiteral(": state 0 with something active");
            break;
        case 1:
            if (!a->activeTessel || a->activeWidget)
                return tree + QStringLiteral(": state 1 needs a control and no widget");
            break;
        case 2:
        case 3:
            if (!a->activeTse || !a->activeWidget)
                return tree
                    + QStringLiteral(": state %1 without element and widget")
                          .arg(a->activationState);
            break;
        default:
            return tree + QStringLiteral(": state %1").arg(a->activationState);
        }

        // This array, the names below and the index chosen in the switch belong together by
        // position. A new kind of widget needs an entry in all three.
        const QWidget* perKind[]
            = {a->activeLabel, a->activeEdit, a->activeCombo, a->activeToolButton,
                a->activeRadioButton, a->activeCheckBox, a->activeBoolRadio, a->activeNumEdit};
        const char* const names[] = {"activeLabel", "activeEdit", "activeCombo", "activeToolButton",
            "activeRadioButton", "activeCheckBox", "activeBoolRadio", "activeNumEdit"};
        if (!a->activeWidget) {
            for (size_t i = 0; i < std::size(perKind); ++i) {
                if (perKind[i])
                    return tree + QStringLiteral(": %1 set without a widget").arg(names[i]);
            }
            return QString();
        }
        // The frame can be followed here, because it was found among the panel's living children
        // above.
        if (!a->activeFrame->children().contains(static_cast<QObject*>(a->activeWidget)))
            return tree + QStringLiteral(": the widget is not a child of the frame");
        if (!a->activeTse)
            return tree + QStringLiteral(": a widget without an active element");
        int expected = -1;
        switch (a->activeTse->type()) {
        case tse::tsLabel:
            expected = 0;
            break;
        case tse::tsTextEdit:
            expected = 1;
            break;
        case tse::tsEnum:
            expected = 2;
            break;
        case tse::tsToolButton:
        case tse::tsStateButton:
            expected = 3;
            break;
        case tse::tsRadioButton:
            expected = 4;
            break;
        case tse::tsCheckBox:
            expected = 5;
            break;
        case tse::tsRadioPair:
            expected = 6;
            break;
        case tse::tsNumEditFloat:
        case tse::tsNumEditInt:
            expected = 7;
            break;
        default:
            return tree + QStringLiteral(": a widget for kind %1").arg(a->activeTse->type());
        }
        // Exactly one of the pointers may be set: the one for the element's kind, and it must be
        // the active widget itself.
        for (int i = 0; i < int(std::size(perKind)); ++i) {
            if (i == expected && perKind[i] != a->activeWidget)
                return tree
                    + QStringLiteral(": %1 is not the widget of kind %2")
                          .arg(names[i])
                          .arg(a->activeTse->type());
            if (i != expected && perKind[i])
                return tree
                    + QStringLiteral(": %1 set for kind %2")
                          .arg(names[i])
                          .arg(a->activeTse->type());
        }
        return QString();
    }

    // Checks the records first, then the living widgets, then what each union says about its
    // parent and record. It expects settle() to have run, as widgets still waiting for deletion
    // would count as leftovers.
    QString check()
    {
        std::vector<const ts_group_shared_attrs*> records;
        std::vector<const QFrame*> activeFrames;
        for (const Node* root : m_roots) {
            if (!root)
                continue;
            if (QString broken = checkRecord(root); !broken.isEmpty())
                return broken;
            records.push_back(root->container->groupSharedAttrs());
            activeFrames.push_back(records.back()->activeFrame);
        }
        // Null is fine, as the focus may be in no tree. Otherwise it must be the record of one of
        // the living roots.
        if (g_pFocusAttrs
            && std::find(records.begin(), records.end(), g_pFocusAttrs) == records.end())
            return QStringLiteral("g_pFocusAttrs names no live record");

        static const QStringList libraryWidgets
            = {QStringLiteral("customNumEdit"), QStringLiteral("customLineEdit"),
                QStringLiteral("customComboBox"), QStringLiteral("customListBox"),
                QStringLiteral("customCheckBox"), QStringLiteral("customRadioButton"),
                QStringLiteral("customRadioPair"), QStringLiteral("customToolButton")};
        const QWidgetList all = QApplication::allWidgets();
        // The library keeps one choice box ready for the next activation: parentless and hidden.
        const QWidget* spare = nullptr;
        for (QWidget* w : all) {
            // Library widgets are recognised by their object names, so a widget with a new name
            // has to be added to the list above to be checked.
            const QString name = w->objectName();
            const QWidget* top = w;
            while (top->parentWidget())
                top = top->parentWidget();
            // The parts inside the spare box, such as its line edit, lead to the same hidden top
            // widget and are skipped with it. A second hidden box with another top widget is an
            // error.
            if (libraryWidgets.contains(name) && !top->isVisible()
                && top->objectName() == QStringLiteral("customComboBox")) {
                if (spare && spare != top)
                    return QStringLiteral("more than one choice box kept ready");
                spare = top;
                continue;
            }
            if (name == frameName) {
                if (std::find(activeFrames.begin(), activeFrames.end(), w) == activeFrames.end())
                    return QStringLiteral("a frame outside every live activation");
                continue;
            }
            if (!libraryWidgets.contains(name) || g_dummyWidgets.contains(w))
                continue;
            const QWidget* p = w->parentWidget();
            // Looks at all ancestors, since a widget may be a part of another library widget that
            // stands in the frame.
            while (p && p->objectName() != frameName)
                p = p->parentWidget();
            if (!p)
                return QStringLiteral("a %1 outlived its frame").arg(name);
        }
        for (const QWidget* w : qAsConst(g_dummyWidgets)) {
            if (w->isVisible())
                return QStringLiteral("a hidden painting widget is shown");
        }

        for (const auto& n : m_nodes) {
            if (n->panel)
                continue;
            const tesselUnion* u = n->unionPart();
            // Null is expected for a union that was put aside. A control inside such a container
            // still reports the container as its parent, but no record, since no root stands above
            // it.
            const tesselContainer* expectedParent = n->parent ? n->parent->container : nullptr;
            if (u->parentContainer() != expectedParent)
                return QStringLiteral("%1 reports the wrong parent container").arg(n->name());
            const Node* root = rootOf(n.get());
            const ts_group_shared_attrs* expectedRecord
                = root ? root->container->groupSharedAttrs() : nullptr;
            if (u->groupSharedAttrs() != expectedRecord)
                return QStringLiteral("%1 reports the record of %2")
                    .arg(n->name(),
                        u->groupSharedAttrs() ? QStringLiteral("another tree")
                                              : QStringLiteral("no tree"));
        }
        return QString();
    }

    quint32 m_seed;
    bool m_hostileAllowed = false;
    bool m_reacted = false;
    Random m_rand;
    std::vector<int> m_kinds;
    std::vector<int> m_runKinds;
    bool m_trace;
    QWidget m_decoy;
    // Never shown: the numeric edit only asks whether one is set.
    QDialog m_dialog;
    // In order of creation. The nodes are allocated one by one, so the pointers between them stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<Node>> m_nodes;
    Node* m_roots[2] = {nullptr, nullptr};
    int m_lastId = 0;
    int m_lastTree = 0;
    // All messages since the run began; only differences between two readings are used.
    int m_messages = 0;
    QString m_current;
    QString m_failure;
    std::deque<QString> m_recent;
};

// The element kinds that the library builds.
std::vector<int> existingKinds()
{
    // The kinds are found by asking: a kind for which tseCreate returns null is left out.
    // addElement can therefore treat a later refusal of a listed kind as a failure.
    StressControl probe({0, 0, 10, 10}, 0, true);
    std::vector<int> kinds;
    for (int kind = 0; kind <= 14; ++kind) {
        ushort number = 0;
        if (probe.tseCreate(tse::tsetype(kind), number))
            kinds.push_back(kind);
    }
    return kinds;
}

// Two controls, each a run of three grouped radio buttons with the middle one selected. The
// first group has been entered with Return and left again with Escape.
void reactInHook()
{
    if (hostileHost)
        hostileHost->react();
}

// The starting point of the two fixed scenarios: the first group is selected as a whole, in state
// 1, with no widget left from its visit. The controls are members here, so the panel is told not
// to own them. Checks that fail in the constructor leave just the constructor, so each test must
// ask currentTestFailed() before it goes on.
struct LeftGroup
{
    StressPanel panel;
    StressControl first {{10, 10, 300, 30}, 1, true};
    StressControl second {{10, 50, 300, 30}, 1, true};
    QByteArrayList entries {"a", "b", "c"};
    QWidget decoy;

    LeftGroup()
    {
        for (StressControl* c : {&first, &second}) {
            for (int i = 0; i < 3; ++i) {
                ushort number = 0;
                tse* e = c->tseCreate(tse::tsRadioButton, number);
                QVERIFY(e);
                e->setGeometry(short(i * 100), 0, 100, 30);
                e->setGroup(true);
                c->elements.push_back({e, nullptr});
            }
            c->updateEnumParams(0, &entries);
            // The selection counts from 0, so 1 is the middle button, with the entry "b".
            c->updateEnumSelect(1);
            c->setEnabled(true);
            c->setVisible(true);
            panel.addTSU(c, false);
        }
        decoy.move(500, 0);
        decoy.show();
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));

        // Tab selects the first group, Return enters it and gives a member a widget in state 3.
        // Escape goes to that widget, not to the panel, and returns the tree to state 1.
        panel.tab(Qt::Key_Tab);
        QTest::keyClick(&panel, Qt::Key_Return);
        QCOMPARE(record()->activationState, 3);
        QTest::keyClick(record()->activeWidget, Qt::Key_Escape);
        // The widget may be deleted later by an event, so that event is delivered before the state
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(record()->activationState, 1);
        QCOMPARE(record()->activeTessel, &first);
    }

    const ts_group_shared_attrs* record() const { return panel.groupSharedAttrs(); }
};

} // namespace

class tst_stress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void randomOperations_data();
    void randomOperations();
    void focusReturningToLeftGroupMakesNoWidget();
    void tabFromLeftGroupOntoNextGroup();
};

// Qt Test calls this after each test function and each data row, also after a failed one, so
// global settings do not reach the next.
void tst_stress::cleanup()
{
    MessageService::setInRemote(false);
    MessageService::setRemoteUpdate(false);
    MessageService::setAllowedKeyPredicate({});
    setMessageBoxHandler({});
    g_pDialog = nullptr;
}

void tst_stress::randomOperations_data()
{
    QTest::addColumn<quint32>("seed");
    bool fromEnvironment = false;
    const quint32 seed
        = quint32(qEnvironmentVariable("TESSEL_STRESS_SEED").toUInt(&fromEnvironment));
    // True when the variable holds a number, so a seed of 0 is accepted. An unset or unreadable
    // variable falls back to the fixed list.
    if (fromEnvironment) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        return;
    }
    for (quint32 s : defaultSeeds)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
}

void tst_stress::randomOperations()
{
    QFETCH(quint32, seed);
    bool set = false;
    int operations = qEnvironmentVariableIntValue("TESSEL_STRESS_OPS", &set);
    if (!set || operations <= 0)
        operations = defaultOperations;
    const std::vector<int> kinds = existingKinds();
    QVERIFY(!kinds.empty());

    // Declared outside the block so that it outlives the run. The block destroys the trees before
    // a failure is reported and before the last check, which needs them gone.
    QString broken;
    {
        Stress stress(seed, kinds);
        broken = stress.run(operations);
    }

    if (!broken.isEmpty())
        QFAIL(qPrintable(broken));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With all trees deleted, the global focus pointer must have been cleared as well.
    QCOMPARE(g_pFocusAttrs, nullptr);
}

// Leaves the panel for another window and comes back. Getting the focus again must not enter the
// group: the first control stays selected, and neither a widget nor a frame is made for one of its
// buttons.
void tst_stress::focusReturningToLeftGroupMakesNoWidget()
{
    LeftGroup f;
    if (QTest::currentTestFailed())
        return;

    f.decoy.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.decoy));
    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The group is still selected as a whole: no member has a widget.
    QCOMPARE(f.record()->activationState, 1);
    QCOMPARE(f.record()->activeTessel, &f.first);
    QCOMPARE(f.record()->activeWidget, nullptr);
    QVERIFY(f.panel.findChildren<QFrame*>(frameName).isEmpty());
}

// Tab from a group that was entered and left must go to the next control, not back into the first
// one's buttons. State 1 allows the record to name an element or not, but if it does, the element
// must belong to the second control.
void tst_stress::tabFromLeftGroupOntoNextGroup()
{
    LeftGroup f;
    if (QTest::currentTestFailed())
        return;

    f.panel.tab(Qt::Key_Tab);

    QCOMPARE(f.record()->activationState, 1);
    QCOMPARE(f.record()->activeTessel, &f.second);
    const tse* element = f.record()->activeTse;
    QVERIFY(!element || element->parentTessel() == &f.second);
}

QTEST_MAIN(tst_stress)
#include "tst_stress.moc"
