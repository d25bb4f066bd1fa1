// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <tessel/scpiinstrument.h>

#include <QtCore/QList>

// Reads the instrument's error queue empty, oldest first: the codes without their texts.
inline QList<int> drainScpiErrors(tesselremote::ScpiInstrument& instrument)
{
    QList<int> codes;
    for (;;) {
        const QByteArray e = instrument.execute("SYST:ERR?");
        const int code = e.left(e.indexOf(',')).toInt();
        if (code == 0)
            return codes;
        codes.append(code);
    }
}
