// SPDX-License-Identifier: BSD-3-Clause
// Descriptions and settings as JSON: the example description builds its panel, settings go to
// a file and come back, and bad descriptions and settings files are refused with their reason.
#include <tessel/formpanel.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace tesselforms;

namespace {

// A path that cannot be opened gives an empty array, the same as an empty file. A wrong directory
// therefore shows up one step later, as a refused description or a member not found in the guide.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The signal generator of examples/form.
QByteArray exampleDescription()
{
    // FORMS_EXAMPLE_DIR has to expand to a string literal, because the compiler joins it to the
    // file name inside QStringLiteral. A path held in a variable would not compile here.
    return readFile(QStringLiteral(FORMS_EXAMPLE_DIR "/signalgenerator.json"));
}

// A smaller generator with every kind of row, buttons included.
QByteArray smallDescription()
{
    return readFile(QStringLiteral(FORMS_TEST_DIR "/smallgenerator.json"));
}

// The QFile goes out of scope on return, which flushes and closes it, so the panel can read the
// whole content straight after the call. A QVERIFY that fails here returns from this helper only;
// the calling test records the failure and carries on.
void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// moc does not read raw string literals: the table stays out of its sight.
void badDescriptionRows();
#ifndef Q_MOC_RUN
// Each row pairs a description with a part of the message it must cause, not the whole of it,
// because badDescriptions() looks it up with contains(). Most parts start with the path to the
// member, with indexes counted from 0, so the rows fix where the fault is reported as well as what
// is said.
void badDescriptionRows()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // Lines and columns count from 1. The brace is column 1, and the text ends before anything
    // follows it, so the error is placed at column 2.
    QTest::newRow("not JSON") << QByteArray("{") << QStringLiteral("line 1, column 2: ");
    // The column includes the four spaces of the indent: "tru" stands in columns 15 to 17 and the
    // brace that breaks the word in 18, so the position reported, 19, is just past it. The excerpt
    // in the message starts further back, at the object's opening brace.
    QTest::newRow("syntax error on a later line")
        << QByteArray("{\n  \"sections\": [\n    {\"title\": tru}]}")
        << QStringLiteral("line 3, column 19: illegal value at \"{\"title\": tru}]}\"");
    QTest::newRow("member given twice")
        << QByteArray("{\"sections\": [{\"title\": \"A\",\n  \"title\": \"B\"}]}")
        << QStringLiteral("line 2, column 3: \"title\" is given twice");
    QTest::newRow("member given twice, escaped")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"text","\u006bey":"b"}]}]})")
        << QStringLiteral("\"key\" is given twice");
    QTest::newRow("fractional integer")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"integer","value":1.5}]}]})")
        << QStringLiteral("sections[0].rows[0].value: 1.5 is not a whole number");
    // The text is valid JSON, so this is refused for its root being an array and not by the
    // parser.
    QTest::newRow("not an object") << QByteArray("[]") << QStringLiteral("JSON object");
    QTest::newRow("no sections") << QByteArray("{}") << QStringLiteral("sections:");
    QTest::newRow("unknown member") << QByteArray(R"({"sections":[{"rows":[]}],"x":1})")
                                    << QStringLiteral("x: is not a known member");
    QTest::newRow("bad columns") << QByteArray(R"({"columns":0,"sections":[{}]})")
                                 << QStringLiteral("columns: must be an integer");
    // With no "columns" member there is one column, whose index is 0. That makes the range in the
    // message 0 to 0, and column 1 the first index past it.
    QTest::newRow("column too far")
        << QByteArray(R"({"sections":[{"column":1}]})")
        << QStringLiteral("sections[0].column: must be an integer from 0 to 0");
    QTest::newRow("section not object")
        << QByteArray(R"({"sections":[1]})") << QStringLiteral("sections[0]: must be an object");
    // The raw literal hands the six characters of the escape to the JSON parser, while in the
    // expected text the compiler turns the same escape into the character. Both end as the euro
    // sign.
    QTest::newRow("title outside code set") << QByteArray(R"({"sections":[{"title":"\u20ac"}]})")
                                            << QStringLiteral("sections[0].title: \"\u20ac\"");
    QTest::newRow("rows not array") << QByteArray(R"({"sections":[{"rows":{}}]})")
                                    << QStringLiteral("sections[0].rows: must be an array");
    QTest::newRow("row without key") << QByteArray(R"({"sections":[{"rows":[{"kind":"text"}]}]})")
                                     << QStringLiteral("sections[0].rows[0].key: must be a string");
    QTest::newRow("unknown kind") << QByteArray(
        R"({"sections":[{"rows":[{"key":"a","kind":"slider"}]}]})")
                                  << QStringLiteral("sections[0].rows[0].kind: must be one of");
    QTest::newRow("minimum not a number")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"number","minimum":"low"}]}]})")
        << QStringLiteral("sections[0].rows[0].minimum: must be a number");
    // When the two limits contradict each other, here 5 over 1, the minimum is the member that
    // gets the blame.
    QTest::newRow("minimum above maximum")
        << QByteArray(
               R"({"sections":[{"rows":[{"key":"a","kind":"number","minimum":5,"maximum":1}]}]})")
        << QStringLiteral("sections[0].rows[0].minimum: must be a number not above");
    QTest::newRow("value out of range")
        << QByteArray(
               R"({"sections":[{"rows":[{"key":"a","kind":"integer","maximum":3,"value":4}]}]})")
        << QStringLiteral("sections[0].rows[0].value: 4 is above the maximum 3");
    // A 1 is not converted to true: a check takes a JSON boolean only.
    QTest::newRow("value of wrong type")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"check","value":1}]}]})")
        << QStringLiteral("sections[0].rows[0].value: must be true or false");
    QTest::newRow("choice not listed") << QByteArray(
        R"({"sections":[{"rows":[{"key":"a","kind":"choice","choices":["x"],"value":"y"}]}]})")
                                       << QStringLiteral("sections[0].rows[0].value: \"y\" is not "
                                                         "one of the choices");
    QTest::newRow("choice entry not a string")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"choice","choices":[1]}]}]})")
        << QStringLiteral("sections[0].rows[0].choices[0]: must be a string");
    QTest::newRow("bad look") << QByteArray(
        R"({"sections":[{"rows":[{"key":"a","kind":"choice","choices":["x"],"look":"big"}]}]})")
                              << QStringLiteral("sections[0].rows[0].look");
    QTest::newRow("bad pattern") << QByteArray(
        R"({"sections":[{"rows":[{"key":"a","kind":"text","pattern":"("}]}]})")
                                 << QStringLiteral(
                                        "sections[0].rows[0].pattern: is not a regular expression");
    QTest::newRow("caption outside code set")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"text","caption":"\u4e2d"}]}]})")
        << QStringLiteral("sections[0].rows[0].caption: \"\u4e2d\" (U+4e2d) cannot be shown");
    // The two raw literals are joined into one description. Keys are unique over the whole panel,
    // not within a section. The first section is good by itself, so this row also shows that
    // nothing is built before the last section has been checked.
    QTest::newRow("duplicate key, later section")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"text"}]},)"
                      R"({"rows":[{"key":"a","kind":"check"}]}]})")
        << QStringLiteral("sections[1].rows[0].key: \"a\" is taken");
    // The member puts a row on the line of the row before it, and the first row of a section has
    // none. Only the path is compared here, which leaves the wording of the reason free.
    QTest::newRow("sameLine first")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"check","sameLine":true}]}]})")
        << QStringLiteral("sections[0].rows[0].sameLine");
    QTest::newRow("decimals too many")
        << QByteArray(R"({"sections":[{"rows":[{"key":"a","kind":"number","decimals":16}]}]})")
        << QStringLiteral("sections[0].rows[0].decimals");
    QTest::newRow("switch with three captions")
        << QByteArray(
               R"({"sections":[{"rows":[{"key":"a","kind":"switch","choices":["a","b","c"]}]}]})")
        << QStringLiteral("sections[0].rows[0].choices: a switch needs two captions");
}
#endif

} // namespace

// The tests share no state: each builds its own panels from a description and writes its files
// into a temporary directory that goes away with the test. Expected values come from the two JSON
// descriptions, so a changed row, default or limit in either of them may need a change here too.
class tst_FormData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exampleBuilds()
    {
        FormPanel panel;
        QVERIFY2(panel.addDescription(exampleDescription()), qPrintable(panel.errorString()));
        QCOMPARE(panel.columns(), 2);
        // The counts and values in this test are those of signalgenerator.json. A row added to or
        // taken out of the example changes the 29, even if the panel code stays as it is.
        QCOMPARE(panel.keys().size(), 29);
        QCOMPARE(panel.value(QStringLiteral("frequency")), QVariant(1000.0));
        QCOMPARE(panel.kind(QStringLiteral("pulse_period")), Kind::Integer);
        QCOMPARE(panel.value(QStringLiteral("modulation")), QVariant(1));
        QCOMPARE(
            panel.value(QStringLiteral("name")), QVariant(QStringLiteral("Bench 3 generator")));
        QCOMPARE(panel.value(QStringLiteral("temperature")), QVariant(QStringLiteral("41.5")));
        // The pattern is the text's validator.
        QVERIFY(!panel.setValue(QStringLiteral("name"), QStringLiteral("a/b")));
    }

    // One panel saves, and a second one built from the same description loads. The second starts
    // out with the described values, so it can agree with the first on the six changed keys only
    // through the file.
    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        FormPanel first;
        QVERIFY(first.addDescription(exampleDescription()));
        // The six decimals check that the number is written in full, without being rounded on its
        // way through the file.
        QVERIFY(first.setValue(QStringLiteral("frequency"), 1234.567891));
        QVERIFY(first.setValue(QStringLiteral("reference"), QStringLiteral("External 10 MHz")));
        QVERIFY(first.setValue(QStringLiteral("alc"), false));
        QVERIFY(first.setValue(QStringLiteral("pulse_period"), 7));
        QVERIFY(first.setValue(QStringLiteral("name"), QStringLiteral("Bench 2")));
        QVERIFY(first.setValue(QStringLiteral("rf_output"), false));
        QVERIFY2(first.saveSettings(path), qPrintable(first.errorString()));

        FormPanel second;
        QVERIFY(second.addDescription(exampleDescription()));
        // The spies are made after the description has been added, so that no signal from building
        // the rows is counted, only those from loading.
        QSignalSpy changed(&second, &FormPanel::valueChanged);
        QSignalSpy edited(&second, &FormPanel::valueEdited);
        QStringList problems;
        QVERIFY(second.loadSettings(path, &problems));
        QCOMPARE(problems, QStringList());
        for (const QString& key : first.keys())
            QCOMPARE(second.value(key), first.value(key));
        // Six values were changed in the first panel, so six signals are expected from the second:
        // a key whose loaded value equals the one it has raises none. Loading is not an operator's
        // edit, which is why valueEdited stays silent.
        QCOMPARE(changed.size(), 6);
        QCOMPARE(edited.size(), 0);
    }

    void saveFailureKeepsTheOldFile()
    {
        QTemporaryDir dir;
        FormPanel panel;
        QVERIFY(panel.addDescription(exampleDescription()));
        // The directory "missing" does not exist, and saving does not create it. The failure must
        // be reported through errorString() and not only by the return value.
        QVERIFY(!panel.saveSettings(dir.filePath(QStringLiteral("missing/settings.json"))));
        QVERIFY(!panel.errorString().isEmpty());
        // A directory cannot be replaced: the save fails and leaves it as it was.
        QVERIFY(!panel.saveSettings(dir.path()));
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void badDescriptions_data() { badDescriptionRows(); }
    void badDescriptions()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        FormPanel panel;
        // A row declared beforehand lets the check of the keys show two things at once: the
        // refused description added nothing, and it did not clear what was there.
        QVERIFY(panel.addText(QStringLiteral("existing"), QStringLiteral("Existing")));
        QVERIFY(!panel.addDescription(json));
        QVERIFY2(panel.errorString().contains(message), qPrintable(panel.errorString()));
        // Nothing was built, and the panel still takes declarations.
        QCOMPARE(panel.keys(), QStringList {QStringLiteral("existing")});
        QCOMPARE(panel.columns(), 1);
        // Many of the bad descriptions use the key "a". It can be declared now only if the refused
        // one has not left it taken.
        QVERIFY(panel.addCheck(QStringLiteral("a"), QStringLiteral("A")));
    }

    // "readable" is the expected result of loadSettings(), "problems" the expected list in sorted
    // order, and "loaded" the keys expected to raise valueChanged. A file can be readable and
    // still have problems: one bad member does not keep the others from loading.
    void badSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("not JSON") << QByteArray("{\"frequency\": ") << false << QStringList()
                                  << QStringList();
        QTest::newRow("not an object")
            << QByteArray("[1, 2]") << false << QStringList() << QStringList();
        QTest::newRow("unknown key") << QByteArray(R"({"volume": 3, "depth": 9})") << true
                                     << QStringList {QStringLiteral("volume: no such key")}
                                     << QStringList {QStringLiteral("depth")};
        // The problems are listed as frequency, name, output, although the file has output before
        // name, because badSettings() sorts what it finds before it compares.
        QTest::newRow("wrong types")
            << QByteArray(R"({"frequency": "fast", "output": 1, "name": 5, "offset": 1.5})") << true
            << QStringList {QStringLiteral("frequency: must be a number"),
                   QStringLiteral("name: must be a string"),
                   QStringLiteral("output: must be true or false")}
            << QStringList {QStringLiteral("offset")};
        // Numbers are told in the field's own format: 11 becomes "11.000 V" for the amplitude,
        // while the depth shows -1 with no decimals. A new number of decimals or unit in the
        // description changes these texts.
        QTest::newRow("out of range")
            << QByteArray(R"({"amplitude": 11, "depth": -1, "waveform": "Chirp", "phase": 90})")
            << true
            << QStringList {QStringLiteral("amplitude: Amplitude: 11.000 V is above the maximum "
                                           "10.000 V"),
                   QStringLiteral("depth: Depth: -1 % is below the minimum 0 %"),
                   QStringLiteral("waveform: Waveform: \"Chirp\" is not one of the choices")}
            << QStringList {QStringLiteral("phase")};
        // Neither 3 nor 4 is taken, since the file does not say which was meant. The line in the
        // message is that of the second one.
        QTest::newRow("given twice")
            << QByteArray("{\"depth\": 3,\n \"depth\": 4, \"phase\": 90}") << true
            << QStringList {QStringLiteral("depth: given twice (again at line 2), not loaded")}
            << QStringList {QStringLiteral("phase")};
        QTest::newRow("fractional integer")
            << QByteArray(R"({"depth": 1.5, "phase": 90})") << true
            << QStringList {QStringLiteral("depth: Depth: 1.5 is not a whole number")}
            << QStringList {QStringLiteral("phase")};
        // These keys are refused with another reason than an unknown key gets: the panel has them,
        // but they are not values a settings file may set.
        QTest::newRow("not settings")
            << QByteArray(R"({"status": "remote", "actions": 1, "load": 1})") << true
            << QStringList {QStringLiteral("actions: is not a setting"),
                   QStringLiteral("status: is not a setting")}
            << QStringList {QStringLiteral("load")};
    }
    void badSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, loaded);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        write(path, content);
        FormPanel panel;
        QVERIFY(panel.addDescription(smallDescription()));
        // An untouched panel from the same description supplies the values that keys not loaded
        // must still have, so the test need not repeat the defaults.
        FormPanel pristine;
        QVERIFY(pristine.addDescription(smallDescription()));
        QSignalSpy changed(&panel, &FormPanel::valueChanged);
        QStringList found;
        // False is for a file that cannot be used as a whole, which is then explained by
        // errorString(). Members refused one by one leave the result true and go to the list.
        QCOMPARE(panel.loadSettings(path, &found), readable);
        found.sort();
        QCOMPARE(found, problems);
        if (!readable)
            QVERIFY(!panel.errorString().isEmpty());
        QStringList changedKeys;
        for (const QList<QVariant>& args : changed)
            changedKeys.append(args.at(0).toString());
        // The lists are compared whole, so a key signalled twice, or a signal for a refused
        // member, fails as well as a missing one.
        QCOMPARE(changedKeys, loaded);
        for (const QString& key : panel.keys()) {
            if (!loaded.contains(key))
                QCOMPARE(panel.value(key), pristine.value(key));
        }
    }

    // Every member the schema names is one the reader takes, and docs/forms.md explains it.
    void schemaCoversTheReader()
    {
        QFile schemaFile(QStringLiteral(FORMS_DOCS_DIR "/forms-description.schema.json"));
        QVERIFY(schemaFile.open(QIODevice::ReadOnly));
        // A step that is missing on the way down yields an empty object, not an error, so a
        // renamed or moved part of the schema ends as an empty row here.
        const QJsonObject row = QJsonDocument::fromJson(schemaFile.readAll())
                                    .object()
                                    .value(QStringLiteral("$defs"))
                                    .toObject()
                                    .value(QStringLiteral("row"))
                                    .toObject()
                                    .value(QStringLiteral("properties"))
                                    .toObject();
        const QByteArray guide = readFile(QStringLiteral(FORMS_DOCS_DIR "/forms.md"));
        // Without this check an empty object would let the loop below run zero times and the test
        // pass with nothing compared.
        QVERIFY(row.size() > 10);
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QString member = it.key();
            QVERIFY2(guide.contains("`" + member.toUtf8() + "`"), qPrintable(member));
            // Both are already in every description built below. Putting a sample in their place
            // would spoil the row itself.
            if (member == QLatin1String("key") || member == QLatin1String("kind"))
                continue;
            // A value of the member's JSON type, on a text row that ignores what it does not use.
            const QJsonObject rule = it.value().toObject();
            const QJsonValue type = rule.value(QStringLiteral("type"));
            QJsonValue sample = QStringLiteral("x");
            // The enumeration is looked at before the type, since the default sample "x" need not
            // be one of the values it lists.
            if (rule.contains(QStringLiteral("enum")))
                sample = rule.value(QStringLiteral("enum")).toArray().at(0);
            else if (type == QLatin1String("boolean"))
                sample = true;
            else if (type == QLatin1String("integer") || type == QLatin1String("number"))
                sample = 0;
            else if (type == QLatin1String("array"))
                sample = QJsonArray {QStringLiteral("x")};
            QJsonObject field {{QStringLiteral("key"), QStringLiteral("a")},
                {QStringLiteral("kind"), QStringLiteral("text")}, {member, sample}};
            // This row is the first of its section, where a true sameLine is refused. Inserting a
            // member that is there replaces its value.
            if (member == QLatin1String("sameLine"))
                field.insert(member, false);
            // This pattern matches every one-line text, the empty one included, so the row's value
            // cannot be what gets the description refused.
            if (member == QLatin1String("pattern"))
                field.insert(member, QStringLiteral(".*"));
            const QJsonObject description {{QStringLiteral("sections"),
                QJsonArray {QJsonObject {{QStringLiteral("rows"), QJsonArray {field}}}}}};
            // Every member gets a new panel, because each description declares the key "a", which
            // would be taken from the second round on.
            FormPanel panel;
            QVERIFY2(panel.addDescription(QJsonDocument(description).toJson()),
                qPrintable(member + QStringLiteral(": ") + panel.errorString()));
        }
    }

    // A call that succeeds after one that failed leaves no error behind.
    void errorClearedBySuccess_data()
    {
        // The number picks the case in the switch of errorClearedBySuccess(). A new row needs a
        // case with the same number, or the test checks an error that no call has cleared.
        QTest::addColumn<int>("call");
        QTest::newRow("setValue") << 0;
        QTest::newRow("addField") << 1;
        QTest::newRow("saveSettings") << 2;
        QTest::newRow("loadSettings with problems") << 3;
        QTest::newRow("addDescription") << 4;
    }
    void errorClearedBySuccess()
    {
        QFETCH(int, call);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.json"));
        // The only key in this file is unknown to the panel. Loading it still counts as a success,
        // so even then no error may remain.
        write(path, R"({"volume": 3})");
        FormPanel panel;
        QVERIFY(panel.addDescription(smallDescription()));
        // A refused value puts an error in place first; otherwise the empty string at the end
        // would prove nothing.
        QVERIFY(!panel.setValue(QStringLiteral("depth"), 500));
        QVERIFY(!panel.errorString().isEmpty());
        switch (call) {
        case 0:
            QVERIFY(panel.setValue(QStringLiteral("depth"), 5));
            break;
        case 1:
            QVERIFY(panel.addField(FieldDeclaration(Kind::Check).setKey(QStringLiteral("x"))));
            break;
        case 2:
            QVERIFY(panel.saveSettings(dir.filePath(QStringLiteral("out.json"))));
            break;
        case 3:
            QVERIFY(panel.loadSettings(path));
            break;
        case 4:
            QVERIFY(
                panel.addDescription(R"({"sections":[{"rows":[{"key":"y","kind":"check"}]}]})"));
            break;
        }
        QCOMPARE(panel.errorString(), QString());
    }

    void missingSettingsFile()
    {
        FormPanel panel;
        QVERIFY(!panel.loadSettings(QStringLiteral("/nonexistent/settings.json")));
        QVERIFY(panel.errorString().contains(QStringLiteral("/nonexistent/settings.json")));
    }
};

// A panel is a widget, so the main function made here has to create a QApplication, which it does
// when the test is built with Qt Widgets. The class is declared in a source file, and for that
// reason moc's output is included after it.
QTEST_MAIN(tst_FormData)
#include "tst_formdata.moc"
