// A module library without "_GetModule".
extern "C" __attribute__((visibility("default"))) int Tz3NoEntry_Version() {
    return 1;
}
