/* Calling libfendrilux from C.
 *
 *   fendrilux_example VALUE...
 *
 * Checks each VALUE as fendrilux-cli check does and prints the same line:
 * the value, the checked number or "invalid", and the kind or what is
 * wrong, separated by tabs. Each valid one's barcode is written as SVG in
 * the current folder, in the file the library names for it
 * (4006381333931.svg); where it has none, standard error says why. The exit
 * status is 0 when every value was valid and drawn, 1 when not, 2 without
 * a value and 3 when memory ran out or a file could not be written.
 *
 * Build it against the installed library with pkg-config:
 *   cc fendrilux_example.c $(pkg-config --cflags --libs fendrilux) -o fendrilux_example */
#include <fendrilux.h>

#include <stdio.h>
#include <string.h>

/* Writes `size` bytes to the file `name`; 0 when it could not. */
static int write_file(const char *name, const unsigned char *data, size_t size)
{
    FILE *file = fopen(name, "wb");
    int written;
    if (file == NULL)
        return 0;
    written = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && written;
}

/* The value's line, and its picture; the exit status it calls for. */
static int check_and_draw(const char *value)
{
    const char *text;
    const char *message;
    unsigned char *picture = NULL;
    size_t size = 0;
    int status = 0;
    fendrilux_result *drawn;
    fendrilux_result *checked = fendrilux_check(value, strlen(value), NULL);

    if (checked == NULL) {
        fprintf(stderr, "fendrilux_example: out of memory\n");
        return 3;
    }
    text = fendrilux_result_text(checked, NULL);
    message = fendrilux_result_message(checked, NULL);
    printf("%s\t%s\t%s\n", value, text != NULL ? text : "invalid", message);
    if (!fendrilux_result_valid(checked)) {
        fendrilux_result_free(checked);
        return 1;
    }
    fendrilux_result_free(checked);

    drawn = fendrilux_barcode(value, strlen(value), "svg", NULL, &picture, &size);
    if (drawn == NULL) {
        fprintf(stderr, "fendrilux_example: out of memory\n");
        return 3;
    }
    if (fendrilux_result_valid(drawn)) {
        const char *file = fendrilux_result_text(drawn, NULL);
        if (!write_file(file, picture, size)) {
            fprintf(stderr, "fendrilux_example: cannot write %s\n", file);
            status = 3;
        }
    } else {
        fprintf(stderr, "fendrilux_example: no barcode of %s: %s\n", value, fendrilux_result_message(drawn, NULL));
        status = 1;
    }
    fendrilux_free(picture);
    fendrilux_result_free(drawn);
    return status;
}

int main(int argc, char **argv)
{
    int status = 0;
    int i;
    if (argc < 2) {
        fprintf(stderr, "usage: fendrilux_example VALUE...  (libfendrilux %s)\n", fendrilux_version());
        return 2;
    }
    for (i = 1; i < argc; ++i) {
        const int answer = check_and_draw(argv[i]);
        if (answer == 3)
            return 3;
        if (answer > status)
            status = answer;
    }
    return status;
}
