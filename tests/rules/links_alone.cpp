// Linked from every object of one widget-free library and the libraries it names, nothing else: the link
// itself is the check (an object that uses a widget, or a subsystem the library does not name, leaves a
// symbol undefined). Running, it also tells whether a display library came in all the same.
#include <cstdio>
#include <cstring>

int main() {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return 0;
    char line[4096];
    int status = 0;
    while (std::fgets(line, sizeof line, maps))
        if (std::strstr(line, "libQt6Widgets") || std::strstr(line, "libQt6PrintSupport")) {
            std::printf("loaded without being named: %s", line);
            status = 1;
            break;
        }
    std::fclose(maps);
    return status;
}
