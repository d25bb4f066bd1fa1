#include <QtTest/QtTest>
class tst_FormData : public QObject { Q_OBJECT };
QTEST_MAIN(tst_FormData)
#include "tst_formdata.moc"
