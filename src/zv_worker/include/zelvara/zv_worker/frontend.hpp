#pragma once
// Binding of the front-end library named by ZELV_FRONTEND.

#include <string>

void reload_frontend();
void* start_inputer(void* arg);
void* start_outputer(void* arg);
void* K2FQuery(const std::string& key, void* in);
int window_width();
void clear_window();
