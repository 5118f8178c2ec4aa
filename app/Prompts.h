// Every message box and file dialog goes through this interface, so tests can script them.
#pragma once
