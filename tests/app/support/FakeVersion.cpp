// A library that reports a file version as the editor control library does.
extern "C" const char* TelvarFileVersion() { return FAKE_VERSION; }
