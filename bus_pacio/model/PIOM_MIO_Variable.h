#pragma once
// A channel of a multi-channel module: names its pin from its address and shows its analog settings.
#include "PIOM_Variable.h"

class CPIOM_MIO_Variable : public CPIOM_Variable {
  public:
    // Address, then the pin: "DI%d", "DO%d", "Vin%d", "Vout%d" by class; a status value keeps its pin;
    // any other class is "Unknown".
    void SetAddress(int address) override;
    // Analog: the range, then " , 2's Complement" (format "ADC") or " , Engineering" ("V/mA"); else "".
    std::string GetSettingText() override;
    // Analog: "SINT" for the format "ADC", else "REAL".
    void UpdateDataType() override;
};
