// Entry point of the game: picks the backend and starts scene 0.
int main() {
    return 0;
}
