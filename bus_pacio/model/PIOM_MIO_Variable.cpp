/*
 * Derives a channel's pin name from its address, and its data type and setting text from its value
 * format.
 */
#include "PIOM_MIO_Variable.h"

void CPIOM_MIO_Variable::SetAddress(int address) {
    CPIOM_Variable::SetAddress(address);
    const std::string channel = std::to_string(address & 0xFF);
    // Bits 8 to 10 select the kind and the low byte is the channel number: 261 is 0x105 and
    // becomes "DO5".
    switch (address & 0x700) {
    case 0x000:
        SetPinName("DI" + channel);
        break;
    case 0x100:
        SetPinName("DO" + channel);
        break;
    case 0x200:
        SetPinName("Vin" + channel);
        break;
    case 0x300:
        SetPinName("Vout" + channel);
        break;
    // Status values keep the pin name that the module gives them.
    case 0x400:
        break;
    default:
        SetPinName("Unknown");
        break;
    }
}

std::string CPIOM_MIO_Variable::GetSettingText() {
    if (!IsAnalogInput() && !IsAnalogOutput()) return std::string();
    const std::string range = GetRange();
    const std::string format = GetValueFormat();
    if (format == "ADC") return range + " , 2's Complement";
    if (format == "V/mA") return range + " , Engineering";
    return range;
}

void CPIOM_MIO_Variable::UpdateDataType() {
    if (!IsAnalogInput() && !IsAnalogOutput()) return;
    // Raw "ADC" values are integers; any other format is handled as REAL.
    SetDataType(GetValueFormat() == "ADC" ? "SINT" : "REAL");
}
