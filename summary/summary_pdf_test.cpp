#include "summary/summary_pdf.h"
