# The designer as a desktop program: its version for --version, and what an install adds
# beside the two programs: the desktop entry, the icon at the usual sizes (drawn at build time
# by the engine itself), the .obl file type, the AppStream metainfo and the two manual pages.
target_compile_definitions(zemokar_app PRIVATE ZEMOKAR_VERSION="${PROJECT_VERSION}")
