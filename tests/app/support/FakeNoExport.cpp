// A loadable library without the registration export of a control library.
extern "C" int TelvarFakeLibraryMarker() { return 1; }
