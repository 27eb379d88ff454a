// Placeholder so the library has a translation unit until its services land.
namespace core { int VersionNucleo() { return 1; } }
