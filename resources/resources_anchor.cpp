// The program's string tables are compiled into this library as Qt resources under :/strings/app.
