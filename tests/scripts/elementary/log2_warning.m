% [F, E] = log2 of a complex input splits the real parts and warns once per call, also for an
% empty input.
[F, E] = log2(3 + 4i);
[F, E] = log2(zeros(0, 2) + 0i);
