/*
 * Allocates the node for a tree level, from 1 (bus) to 4 (variable), and returns null for others.
 */
#include "MTSHTree.h"

#include "MTSHNodes.h"

CQ7BusNode* CQ7MTSHTree::CreateNode(int level) {
    switch (level) {
    case 1:
        return new CQ7MTSHBus();
    case 2:
        return new CQ7MTSHMaster();
    case 3:
        return new CQ7MTSHSlave();
    case 4:
        return new CQ7MTSHVar();
    default:
        return nullptr;
    }
}
