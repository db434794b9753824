// Two folders of one layer: the gift record does not read pictures.
#include "picture/jpeg_image.h"
