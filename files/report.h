#pragma once

void SaveResultReport();
inline void Button10Click() { SaveResultReport(); }
