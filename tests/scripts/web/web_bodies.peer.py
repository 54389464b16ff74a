# The shared test web server (common.files/web_server.py).
import runpy
runpy.run_path('web_server.py', run_name='__main__')
