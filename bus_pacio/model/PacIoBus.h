#pragma once
// The PAC I/O bus (level 1): labelled with string 1000 through the translation table.
#include "BusNode.h"

class CPacIoBus : public CQ7BusNode {
  public:
    void GetLabel(std::string& label) override;
};
