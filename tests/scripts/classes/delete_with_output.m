% delete gives no output.
h = Counter;
x = delete(h);
