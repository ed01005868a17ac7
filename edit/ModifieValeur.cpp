#include "app/Form1.h"

void Form1::ModifieValeur()
{
}
