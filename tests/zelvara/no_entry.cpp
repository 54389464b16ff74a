// An interpreter library without the zelv_main entry.
extern "C" int not_the_entry() { return 0; }
