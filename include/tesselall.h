// SPDX-License-Identifier: BSD-3-Clause
// The whole public interface of tessel in one include: elements, composite controls,
// containers and the exported widgets. The message-service stand-in is a library of its own and
// has its own header, <tessel/messageservice.h>.
#ifndef TESSEL_TESSELALL_H
#define TESSEL_TESSELALL_H

#include "customnumedit.h"
#include "customradiopair.h"
#include "tessel.h"
#include "tesselcontainer.h"
#include "tse.h"

#endif
