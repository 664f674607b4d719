// A program that does nothing but start with libxml2 loaded (and with it
// ICU's common library, which libxml2 needs) and end: what any report run
// costs before its first step. The benchmark times it beside the small
// report run, as the share of that run's time that quallo cannot touch and
// as a gauge of how fast the machine is at the moment.
#include <libxml/tree.h>

int main() {
  xmlNode* node = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("start"));
  xmlFreeNode(node);
  return 0;
}
