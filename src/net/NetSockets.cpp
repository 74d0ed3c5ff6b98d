#include "net/NetSockets.h"

NetSockets& NetSockets::instance() {
    static NetSockets sockets;
    return sockets;
}
