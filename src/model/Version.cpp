namespace model { int VersionModelo() { return 1; } }
