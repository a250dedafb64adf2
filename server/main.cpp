/*
 * Hands the command line and DWK_CONTENT_DIR to RunServer and returns its result.
 */
#include "server/ServerMain.h"

int main(int argc, char** argv) { return Tarnby::Server::RunServer(argc, argv, DWK_CONTENT_DIR); }
