#include "features/profile/avatar_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tallyn {

namespace {

constexpr int quality = 88;

// libjpeg's default error handler ends the process; this one jumps back to
// the encoder, which then reports the failure.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are not written to stderr.
void onOutput(j_common_ptr)
{
}

// Encodes rows of RGBA pixels (alpha ignored) into a buffer that libjpeg
// allocates with malloc. Holds no object with a destructor, so the jump back
// from an error leaves nothing behind. False with `message` set on failure.
bool encodeRgba(const unsigned char *pixels, int width, int height, qsizetype stride, unsigned char **output,
    unsigned long *outputSize, char *message)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onOutput;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(*output);
        *output = nullptr;
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);

    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // JFIF, YCbCr, the standard's example tables and Huffman codes,
    // sequential (baseline) coding.
    jpeg_set_defaults(&info);
    // Scales the example tables to floor((24 × entry + 50) / 100), each
    // entry kept within 1 to 255 as baseline requires.
    jpeg_set_quality(&info, quality, TRUE);
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + qsizetype(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray avatarJpegFromImage(QImage image)
{
    if (image.isNull())
        throw AvatarJpegError("There is no image to encode");
    // Premultiplied pixels are the colour over black: what the encoder reads
    // when it drops the alpha channel.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    image = QImage();
    if (pixels.isNull())
        throw AvatarJpegError("The image could not be converted");

    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    char message[JMSG_LENGTH_MAX];
    if (!encodeRgba(
            pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(), &output, &outputSize, message))
        throw AvatarJpegError(message);
    QByteArray jpeg(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return jpeg;
}

} // namespace tallyn
